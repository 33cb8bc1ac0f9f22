#include "ui/IdentifierComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QWheelEvent>

#include "common/AsciiCase.h"

namespace rousebeam {
namespace {

// The machine list's case rule, so a completed identifier always names the section it was
// completed from.
bool StartsWithIgnoringAsciiCase(const QString& text, const QString& prefix) {
    if (prefix.size() > text.size())
        return false;
    // Entries of a long list share their first letters and part at the last one typed: looking
    // at it first turns most of them down at once.
    const qsizetype last = prefix.size() - 1;
    if (last >= 0 && FoldAsciiCase(text[last].unicode()) != FoldAsciiCase(prefix[last].unicode()))
        return false;
    for (qsizetype i = 0; i < last; ++i) {
        if (FoldAsciiCase(text[i].unicode()) != FoldAsciiCase(prefix[i].unicode()))
            return false;
    }
    return true;
}

}  // namespace

// Tells its combo box what kind of keystroke caused the next edit, since
// completion applies only to a character typed at the end of the text.
class IdentifierLineEdit : public QLineEdit {
public:
    explicit IdentifierLineEdit(IdentifierComboBox* owner) : QLineEdit(owner), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        owner_->typingCharacter_ = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                                   !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const QString before = text();
        QLineEdit::keyPressEvent(event);
        owner_->typingCharacter_ = false;
        // Backspace with nothing to remove still counts as a change of the user's.
        if (event->key() == Qt::Key_Backspace && text() == before)
            emit owner_->changedByUser();
    }

private:
    IdentifierComboBox* owner_;
};

IdentifierComboBox::IdentifierComboBox(QWidget* parent)
    : QComboBox(parent), entries_(new QStringListModel(this)) {
    // A list of plain strings takes a whole machine list at once, where the default model
    // builds an item object per entry; one row height lets the drop-down lay out only the
    // rows it shows.
    setModel(entries_);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    setEditable(true);
    setLineEdit(new IdentifierLineEdit(this));
    setCompleter(nullptr);  // completion is ours: case-insensitive, typed letters kept
    // Qt would select the entry matching the text when the field loses the focus and
    // report it as chosen; only completion and the user's choice select here.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setMaxVisibleItems(8);
    // The wheel neither takes the focus nor, without it, changes the machine (see wheelEvent).
    setFocusPolicy(Qt::StrongFocus);
    // Sizing to the contents would measure every entry; the window places the field itself.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(lineEdit(), &QLineEdit::textEdited, this, &IdentifierComboBox::OnUserEdited);
    connect(this, &QComboBox::activated, this, &IdentifierComboBox::OnUserChoseEntry);
}

int IdentifierComboBox::AppendEntry(const QString& text) {
    AppendEntries({text});
    return count() - 1;
}

void IdentifierComboBox::AppendEntries(const QStringList& texts) {
    if (texts.isEmpty())
        return;
    const QSignalBlocker blocker(this);
    const bool wasEmpty = count() == 0;
    const QString shown = currentText();
    if (wasEmpty)
        entries_->setStringList(texts);
    else
        addItems(texts);
    // Appending to an empty list would otherwise select the first new entry.
    if (wasEmpty) {
        setCurrentIndex(-1);
        setEditText(shown);
    }
}

void IdentifierComboBox::SelectEntry(int index) {
    if (index < 0 || index >= count())
        return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    setEditText(itemText(index));
}

void IdentifierComboBox::DeleteSelectedEntry() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const QSignalBlocker blocker(this);
    const QString shown = currentText();
    removeItem(index);
    // Qt would select a neighbour, which the next Remove would then drop.
    setCurrentIndex(-1);
    setEditText(shown);
}

void IdentifierComboBox::SetIdentifierText(const QString& text) {
    const QSignalBlocker blocker(this);
    if (currentIndex() >= 0 && itemText(currentIndex()) != text)
        setCurrentIndex(-1);
    setEditText(text);
}

void IdentifierComboBox::Deselect() {
    if (currentIndex() < 0)
        return;
    const QSignalBlocker blocker(this);
    const QString shown = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    setCurrentIndex(-1);
    lineEdit()->setText(shown);
    lineEdit()->setCursorPosition(cursor);
}

void IdentifierComboBox::OnUserEdited(const QString& text) {
    const bool typedAtEnd = typingCharacter_ && !lineEdit()->hasSelectedText() &&
                            lineEdit()->cursorPosition() == text.size();
    if (typedAtEnd) {
        CompleteTypedText(text);
        return;
    }
    Deselect();
    emit changedByUser();
}

void IdentifierComboBox::CompleteTypedText(const QString& typed) {
    const int previous = currentIndex();
    // The strings themselves, not a QVariant per entry through the model: a keystroke in a
    // long list stays instant.
    const QStringList entries = entries_->stringList();
    for (int index = 0; index < entries.size(); ++index) {
        const QString& entry = entries[index];
        if (!StartsWithIgnoringAsciiCase(entry, typed))
            continue;
        {
            const QSignalBlocker blocker(this);
            setCurrentIndex(index);
            const QString completed = typed + entry.mid(typed.size());
            lineEdit()->setText(completed);
            lineEdit()->setSelection(completed.size(), typed.size() - completed.size());
        }
        if (index != previous)
            emit changedByUser();
        return;
    }
    Deselect();
    emit changedByUser();
}

// A notch that merely passes over the field while the user edits another would choose the next
// machine and replace the unsaved texts: the wheel acts only while the field has the focus.
void IdentifierComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void IdentifierComboBox::OnUserChoseEntry(int index) {
    SelectEntry(index);
    emit changedByUser();
}

}  // namespace rousebeam
