#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "ui/IdentifierComboBox.h"
#include "ui/MainWindow.h"

namespace rousebeam {
namespace {

// The window's controls in the order of the focus chain, which is the tab order, each after the
// label that names it; whatever else the window holds comes last, in the order it was created.
// Qt would give them in the order they were created.
QObjectList ReadingOrder(const QWidget* window) {
    QWidgetList parts = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    parts.removeIf([](const QWidget* part) { return part->isWindow(); });
    QObjectList ordered;
    ordered.reserve(parts.size());
    const qsizetype chainLength = window->findChildren<QWidget*>().size();
    QWidget* widget = window->nextInFocusChain();
    for (qsizetype step = 0; step < chainLength && widget != window;
         ++step, widget = widget->nextInFocusChain()) {
        if (!parts.contains(widget) || widget->focusPolicy() == Qt::NoFocus ||
            ordered.contains(widget)) {
            continue;
        }
        for (QWidget* part : parts) {
            auto* label = qobject_cast<QLabel*>(part);
            if (label != nullptr && label->buddy() == widget && !ordered.contains(label))
                ordered.append(label);
        }
        ordered.append(widget);
    }
    for (QWidget* part : parts) {
        if (!ordered.contains(part))
            ordered.append(part);
    }
    return ordered;
}

// A widget whose children are the parts it names, in that order.
class AccessibleWithParts : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(Parts().size()); }

    QAccessibleInterface* child(int index) const override {
        const QObjectList parts = Parts();
        return index >= 0 && index < parts.size()
                   ? QAccessible::queryAccessibleInterface(parts[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : static_cast<int>(Parts().indexOf(child->object()));
    }

private:
    virtual QObjectList Parts() const = 0;
};

// The main window: a frame (Qt makes a plain widget a filler) named by its title.
class AccessibleMainWindow : public AccessibleWithParts {
public:
    explicit AccessibleMainWindow(QWidget* window)
        : AccessibleWithParts(window, QAccessible::Window) {}

private:
    QObjectList Parts() const override { return ReadingOrder(widget()); }
};

// The identifier: an editable combo box named, like the other fields, by its label. Qt names an
// editable combo box on Linux by its text, so a screen reader would announce "Office PC" where
// the user needs to hear what the field is for; the text stays its value.
class AccessibleIdentifier : public AccessibleWithParts {
public:
    explicit AccessibleIdentifier(IdentifierComboBox* identifier)
        : AccessibleWithParts(identifier, QAccessible::ComboBox) {}

    // The field itself holds the focus for its text.
    QAccessibleInterface* focusChild() const override { return child(1); }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return identifier()->currentText();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = identifier()->view()->isVisible();
        state.editable = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (identifier()->view()->isVisible())
            identifier()->hidePopup();
        else
            identifier()->showPopup();
    }

private:
    IdentifierComboBox* identifier() const { return static_cast<IdentifierComboBox*>(widget()); }
    // The drop-down list and the text, as Qt gives them.
    QObjectList Parts() const override { return {identifier()->view(), identifier()->lineEdit()}; }
};

// A message box: an alert, as in Qt, that also says it is modal, so that a screen reader keeps
// the user inside it.
class AccessibleMessageBox : public QAccessibleWidget {
public:
    explicit AccessibleMessageBox(QMessageBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isModal();
        return state;
    }
};

QAccessibleInterface* CreateAccessibleInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TfrmMain::staticMetaObject.className()))
        return new AccessibleMainWindow(static_cast<TfrmMain*>(object));
    if (className == QLatin1String(IdentifierComboBox::staticMetaObject.className()))
        return new AccessibleIdentifier(static_cast<IdentifierComboBox*>(object));
    if (className == QLatin1String(QMessageBox::staticMetaObject.className()))
        return new AccessibleMessageBox(static_cast<QMessageBox*>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    QAccessible::installFactory(&CreateAccessibleInterface);
}

}  // namespace rousebeam
