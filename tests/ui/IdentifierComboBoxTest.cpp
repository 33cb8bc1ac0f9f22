#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/IdentifierComboBox.h"

using rousebeam::IdentifierComboBox;

class IdentifierComboBoxTest : public QObject {
    Q_OBJECT

private:
    IdentifierComboBox* box_ = nullptr;
    QSignalSpy* changes_ = nullptr;

    QString SelectedText() const { return box_->lineEdit()->selectedText(); }

private slots:
    void init() {
        box_ = new IdentifierComboBox;
        for (const char* name : {"office", "Lab", "lab-2", "Office-old"})
            box_->AppendEntry(name);
        box_->show();
        QVERIFY(QTest::qWaitForWindowExposed(box_));
        box_->lineEdit()->setFocus();
        changes_ = new QSignalSpy(box_, &IdentifierComboBox::changedByUser);
    }

    void cleanup() {
        delete changes_;
        changes_ = nullptr;
        delete box_;
        box_ = nullptr;
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void programChangesReportNothing() {
        box_->SelectEntry(1);
        QCOMPARE(box_->currentText(), QString("Lab"));
        box_->SelectEntry(42);
        box_->AppendEntry("new");
        box_->SetIdentifierText("typed");
        QCOMPARE(box_->SelectedIndex(), -1);
        box_->SelectEntry(0);
        box_->DeleteSelectedEntry();
        box_->DeleteSelectedEntry();
        QCOMPARE(box_->count(), 4);
        QCOMPARE(changes_->count(), 0);
    }

    void appendToEmptyListSelectsNothing() {
        IdentifierComboBox empty;
        empty.SetIdentifierText("pc1");
        QCOMPARE(empty.AppendEntry("pc1"), 0);
        QCOMPARE(empty.SelectedIndex(), -1);
        QCOMPARE(empty.currentText(), QString("pc1"));
        empty.SelectEntry(0);
        QCOMPARE(empty.SelectedIndex(), 0);
    }

    void typingCompletesWithoutRegardToCaseAndKeepsTypedLetters() {
        QTest::keyClicks(box_->lineEdit(), "LA");
        QCOMPARE(box_->currentText(), QString("LAb"));
        QCOMPARE(SelectedText(), QString("b"));
        QCOMPARE(box_->SelectedIndex(), 1);
        QCOMPARE(changes_->count(), 1);  // "L" completed to Lab; "LA" stayed on Lab

        QTest::keyClicks(box_->lineEdit(), "b-");
        QCOMPARE(box_->currentText(), QString("LAb-2"));
        QCOMPARE(box_->SelectedIndex(), 2);
        QCOMPARE(changes_->count(), 2);
    }

    void typingThatCompletesNothingDeselectsAndReports() {
        QTest::keyClicks(box_->lineEdit(), "ox");
        QCOMPARE(box_->currentText(), QString("ox"));
        QCOMPARE(box_->SelectedIndex(), -1);
        QCOMPARE(changes_->count(), 2);
    }

    void backspaceRemovesCompletionAndDeselects() {
        QTest::keyClicks(box_->lineEdit(), "of");
        QCOMPARE(box_->SelectedIndex(), 0);
        changes_->clear();
        QTest::keyClick(box_->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(box_->currentText(), QString("of"));
        QCOMPARE(box_->SelectedIndex(), -1);
        QCOMPARE(changes_->count(), 1);

        box_->SetIdentifierText("");
        QTest::keyClick(box_->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(changes_->count(), 2);  // nothing removed, still the user's change
    }

    void choosingByKeyboardSelectsAndReports() {
        box_->SelectEntry(0);
        QTest::keyClick(box_->lineEdit(), Qt::Key_Down);
        QCOMPARE(box_->SelectedIndex(), 1);
        QCOMPARE(box_->currentText(), QString("Lab"));
        QCOMPARE(changes_->count(), 1);
    }

    void leavingTheFieldSelectsNothing() {
        QTest::keyClicks(box_->lineEdit(), "Labx");
        QTest::keyClick(box_->lineEdit(), Qt::Key_Backspace);
        changes_->clear();
        emit box_->lineEdit()->editingFinished();  // what leaving the field sends
        QCOMPARE(box_->SelectedIndex(), -1);
        QCOMPARE(changes_->count(), 0);
    }

    void enterInsertsNothing() {
        QTest::keyClicks(box_->lineEdit(), "zz");
        QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
        QCOMPARE(box_->count(), 4);
        QCOMPARE(box_->currentText(), QString("zz"));
    }

    void deletingTheSelectedEntryLeavesNoneSelected() {
        box_->SelectEntry(1);
        box_->DeleteSelectedEntry();
        QCOMPARE(box_->count(), 3);
        QCOMPARE(box_->SelectedIndex(), -1);
        QCOMPARE(box_->itemText(1), QString("lab-2"));
    }
};

QTEST_MAIN(IdentifierComboBoxTest)
#include "IdentifierComboBoxTest.moc"
