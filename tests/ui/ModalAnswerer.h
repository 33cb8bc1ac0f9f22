#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

// Answers every modal message box that opens while it lives, as Qt's own message box
// tests do: a timer finds QApplication::activeModalWidget(), records what the box
// shows, then answers it. It checks nothing itself: the test checks `boxes` once exec()
// has returned, and a box is always closed, whatever the answer does, so a failing check
// can never leave exec() waiting.
class ModalAnswerer : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        int buttonCount = 0;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
        QPointer<QWidget> owner;
        Qt::WindowModality modality = Qt::NonModal;
        bool mainWindowVisible = false;
    };

    using Answer = std::function<void(QMessageBox*)>;

    // Clicks `button`, or rejects a box that lacks it.
    static Answer Click(QMessageBox::StandardButton button) {
        return [button](QMessageBox* box) {
            if (QAbstractButton* answer = box->button(button))
                answer->click();
        };
    }
    static Answer PressKey(Qt::Key key) {
        return [key](QMessageBox* box) { QTest::keyClick(box, key); };
    }
    // The title bar's close button.
    static Answer CloseWindow() {
        return [](QMessageBox* box) { box->close(); };
    }

    explicit ModalAnswerer(QWidget* mainWindow = nullptr,
                           QMessageBox::StandardButton answer = QMessageBox::Ok)
        : ModalAnswerer(mainWindow, Click(answer)) {}

    ModalAnswerer(QWidget* mainWindow, Answer answer)
        : mainWindow_(mainWindow), answer_(std::move(answer)) {
        connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Poll);
        timer_.start(10);
    }

    QList<Box> boxes;

private:
    static QMessageBox::StandardButton StandardButtonOf(const QMessageBox* box,
                                                        QAbstractButton* button) {
        return button == nullptr ? QMessageBox::NoButton : box->standardButton(button);
    }

    void Poll() {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        boxes.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                      static_cast<int>(box->buttons().size()),
                      StandardButtonOf(box, box->defaultButton()),
                      StandardButtonOf(box, box->escapeButton()), box->parentWidget(),
                      box->windowModality(), mainWindow_ && mainWindow_->isVisible()});
        answer_(box);
        if (box != nullptr && box->isVisible()) {
            box->reject();
        }
    }

    QPointer<QWidget> mainWindow_;
    Answer answer_;
    QTimer timer_;
};
