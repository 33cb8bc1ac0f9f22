#pragma once

#include <QComboBox>
#include <string>
#include <vector>

class QWheelEvent;

namespace rousebeam {

class IdentifierListModel;

// The editable identifier list. It reports a change only when the user makes
// one (choosing an entry, editing, completing to another entry, Backspace);
// changes the program makes through its methods report nothing.
class IdentifierComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit IdentifierComboBox(QWidget* parent = nullptr);

    int AppendEntry(const QString& text);
    // The same for texts in UTF-8: a whole machine list without a QString per name.
    void AppendUtf8Entries(const std::vector<std::string>& texts);
    // An index without an entry selects nothing and raises no error.
    void SelectEntry(int index);
    // Does nothing when no entry is selected.
    void DeleteSelectedEntry();
    // No entry stays selected unless the text is the selected entry's own.
    void SetIdentifierText(const QString& text);

signals:
    void changedByUser();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class IdentifierLineEdit;

    void OnUserEdited(const QString& text);
    void OnUserChoseEntry(int index);
    // False where no entry starts with the text.
    bool CompleteTypedText(const QString& typed);
    void Deselect();

    IdentifierListModel* entries_;
    bool typingCharacter_ = false;
};

}  // namespace rousebeam
