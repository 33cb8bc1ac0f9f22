#include "ui/IdentifierComboBox.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/AsciiCase.h"

namespace rousebeam {
namespace {

// The machine list's case rule, so a completed identifier always names the section it was
// completed from. Entries of a long list share their first letters and part at the last one
// typed: looking at it first turns most of them down at once.
template <typename Text>
bool StartsWithIgnoringAsciiCase(const Text& text, const Text& prefix) {
    if (prefix.size() > text.size())
        return false;
    for (auto i = prefix.size(); i-- > 0;) {
        if (FoldAsciiCase(text[i]) != FoldAsciiCase(prefix[i]))
            return false;
    }
    return true;
}

}  // namespace

// The entries as UTF-8 in one block, with where each ends: a list of 100,000 machines takes a
// few hundred pages where a string object per entry takes thousands, all of them fresh at
// start-up. Rows are made into QStrings only when asked for, which the drop-down does for
// the few it shows.
class IdentifierListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(ends_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!IsRow(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return Entry(index.row());
    }

    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        const std::uint32_t begin = Begin(row);
        const std::uint32_t removed = ends_[row + count - 1] - begin;
        text_.erase(begin, removed);
        ends_.erase(ends_.begin() + row, ends_.begin() + row + count);
        for (auto end = ends_.begin() + row; end != ends_.end(); ++end)
            *end -= removed;
        endRemoveRows();
        return true;
    }

    void Append(const std::vector<std::string>& texts) {
        if (texts.empty())
            return;
        beginInsertRows(QModelIndex(), rowCount(), rowCount() + static_cast<int>(texts.size()) - 1);
        ends_.reserve(ends_.size() + texts.size());
        for (const std::string& entry : texts) {
            text_ += entry;
            ends_.push_back(static_cast<std::uint32_t>(text_.size()));
        }
        endInsertRows();
    }

    QString Entry(int row) const {
        const std::uint32_t begin = Begin(row);
        return QString::fromUtf8(text_.data() + begin, ends_[row] - begin);
    }

    // The first row that starts with typed as StartsWithIgnoringAsciiCase tells it of the shown
    // texts, or -1. In UTF-8 the same: A to Z stand alone there too, and whole characters are
    // compared, unless typed is not valid UTF-16, which is then compared as it is.
    int FirstStartingWith(const QString& typed) const {
        if (!typed.isValidUtf16()) {
            const std::u16string units = typed.toStdU16String();
            for (int row = 0; row < rowCount(); ++row) {
                if (StartsWithIgnoringAsciiCase(Entry(row).toStdU16String(), units))
                    return row;
            }
            return -1;
        }
        const QByteArray bytes = typed.toUtf8();
        const std::string_view prefix(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        std::uint32_t begin = 0;
        for (std::size_t row = 0; row < ends_.size(); begin = ends_[row++]) {
            if (StartsWithIgnoringAsciiCase(
                    std::string_view(text_.data() + begin, ends_[row] - begin), prefix))
                return static_cast<int>(row);
        }
        return -1;
    }

private:
    bool IsRow(const QModelIndex& index) const {
        return index.isValid() && !index.parent().isValid() && index.row() < rowCount();
    }
    std::uint32_t Begin(int row) const { return row == 0 ? 0 : ends_[row - 1]; }

    std::string text_;
    std::vector<std::uint32_t> ends_;
};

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
    : QComboBox(parent), entries_(new IdentifierListModel(this)) {
    // The default model builds an item object per entry; one row height lets the drop-down
    // lay out only the rows it shows.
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
    AppendUtf8Entries({text.toStdString()});
    return count() - 1;
}

void IdentifierComboBox::AppendUtf8Entries(const std::vector<std::string>& texts) {
    if (texts.empty())
        return;
    const QSignalBlocker blocker(this);
    const bool wasEmpty = count() == 0;
    const QString shown = currentText();
    entries_->Append(texts);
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
    if (typedAtEnd && CompleteTypedText(text))
        return;
    Deselect();
    emit changedByUser();
}

bool IdentifierComboBox::CompleteTypedText(const QString& typed) {
    const int previous = currentIndex();
    // The entries' bytes themselves, not a QVariant per entry through the model: a keystroke
    // in a long list stays instant.
    const int index = entries_->FirstStartingWith(typed);
    if (index < 0)
        return false;
    const QString entry = entries_->Entry(index);
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
        const QString completed = typed + entry.mid(typed.size());
        lineEdit()->setText(completed);
        lineEdit()->setSelection(completed.size(), typed.size() - completed.size());
    }
    if (index != previous)
        emit changedByUser();
    return true;
}

// A notch that merely passes over the field while the user edits another would choose the next
// machine and replace the unsaved texts: the wheel acts only while the field has the focus.
void IdentifierComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void IdentifierComboBox::OnUserChoseEntry(int index) {
    SelectEntry(index);
    emit changedByUser();
}

}  // namespace rousebeam
