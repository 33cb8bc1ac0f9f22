/*
 * Qt Test cases for IdentifierComboBox. Before each case, init builds a shown box with four
 * entries, focuses its line edit and spies on changedByUser, and cleanup destroys both. Together
 * the cases require the following. Calls made by the program (SelectEntry, AppendEntry,
 * SetIdentifierText, DeleteSelectedEntry) never emit changedByUser, while typing, keys and the
 * wheel do. Completion ignores case for A to Z, keeps the letters as typed and selects only the
 * completed tail. Leaving the field, Return and deletions leave no entry selected unless one was
 * chosen.
 */
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "ui/IdentifierComboBox.h"

using rousebeam::IdentifierComboBox;

// QCoreApplication befriends this name. Through it a test hands an event to the application as
// the window system would, so that the application also gives the focus the way it would then.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event) {
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

class IdentifierComboBoxTest : public QObject {
    Q_OBJECT

private:
    // Owned by the test between init and cleanup; the entries sit at indices 0 to 3 in the order
    // appended.
    IdentifierComboBox* box_ = nullptr;
    // Counts changedByUser emissions only from the end of init, so the four appends and the focus
    // change there are never counted.
    QSignalSpy* changes_ = nullptr;

    QString SelectedText() const { return box_->lineEdit()->selectedText(); }

private slots:
    void init() {
        box_ = new IdentifierComboBox;
        for (const char* name : {"office", "Lab", "lab-2", "Office-old"})
            box_->AppendEntry(name);
        box_->show();
        // Key and focus events need a mapped window, so each case starts only once the box is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(box_));
        box_->lineEdit()->setFocus();
        changes_ = new QSignalSpy(box_, &IdentifierComboBox::changedByUser);
    }

    void cleanup() {
        delete changes_;
        changes_ = nullptr;
        delete box_;
        box_ = nullptr;
        // Polls until every top-level widget is gone, so a popup or window left by one case cannot
        // take events or focus in the next.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void programChangesReportNothing() {
        box_->SelectEntry(1);
        QCOMPARE(box_->currentText(), QString("Lab"));
        // No entry has index 42; the case only requires that this call, like the others here,
        // reports nothing.
        box_->SelectEntry(42);
        box_->AppendEntry("new");
        box_->SetIdentifierText("typed");
        // Setting the text from code leaves no entry selected, even when an entry was selected
        // before.
        QCOMPARE(box_->currentIndex(), -1);
        box_->SelectEntry(0);
        box_->DeleteSelectedEntry();
        box_->DeleteSelectedEntry();
        // Five entries after the append; the first delete removes "office" and leaves none
        // selected, so the second finds nothing to remove: 5 - 1 = 4.
        QCOMPARE(box_->count(), 4);
        QCOMPARE(changes_->count(), 0);
    }

    void appendToEmptyListSelectsNothing() {
        IdentifierComboBox empty;
        empty.SetIdentifierText("pc1");
        // AppendEntry returns the new entry's index; appending the very text that is typed still
        // does not select it.
        QCOMPARE(empty.AppendEntry("pc1"), 0);
        QCOMPARE(empty.currentIndex(), -1);
        QCOMPARE(empty.currentText(), QString("pc1"));
        // An explicit SelectEntry is what selects the appended entry.
        empty.SelectEntry(0);
        QCOMPARE(empty.currentIndex(), 0);
    }

    void typingCompletesWithoutRegardToCaseAndKeepsTypedLetters() {
        // "L" matches both "Lab" and "lab-2"; the earlier entry, index 1, wins, and "LA" completes
        // to "LAb" with only "b" selected, so the next letter replaces it.
        QTest::keyClicks(box_->lineEdit(), "LA");
        QCOMPARE(box_->currentText(), QString("LAb"));
        QCOMPARE(SelectedText(), QString("b"));
        QCOMPARE(box_->currentIndex(), 1);
        QCOMPARE(changes_->count(), 1);  // "L" completed to Lab; "LA" stayed on Lab

        QTest::keyClicks(box_->lineEdit(), "b-");
        // Typing "b" over the selected "b" stays on Lab and is not reported; "-" moves the match
        // to "lab-2" at index 2, the second report.
        QCOMPARE(box_->currentText(), QString("LAb-2"));
        QCOMPARE(box_->currentIndex(), 2);
        QCOMPARE(changes_->count(), 2);
    }

    void typingThatCompletesNothingDeselectsAndReports() {
        // "o" completes to "office" (first report); "ox" matches nothing, so the selection is
        // dropped (second report) and the text stays as typed.
        QTest::keyClicks(box_->lineEdit(), "ox");
        QCOMPARE(box_->currentText(), QString("ox"));
        QCOMPARE(box_->currentIndex(), -1);
        QCOMPARE(changes_->count(), 2);
    }

    void backspaceRemovesCompletionAndDeselects() {
        QTest::keyClicks(box_->lineEdit(), "of");
        QCOMPARE(box_->currentIndex(), 0);
        changes_->clear();
        // Backspace deletes the selected tail "fice", not a typed letter, and the box no longer
        // counts as selecting "office".
        QTest::keyClick(box_->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(box_->currentText(), QString("of"));
        QCOMPARE(box_->currentIndex(), -1);
        QCOMPARE(changes_->count(), 1);

        box_->SetIdentifierText("");
        // Backspace on an empty text deletes nothing, yet it is still counted as the user's
        // change.
        QTest::keyClick(box_->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(changes_->count(), 2);  // nothing removed, still the user's change
    }

    void choosingByKeyboardSelectsAndReports() {
        box_->SelectEntry(0);
        // Down from index 0 moves to the next entry and reports it like any other choice made by
        // the user.
        QTest::keyClick(box_->lineEdit(), Qt::Key_Down);
        QCOMPARE(box_->currentIndex(), 1);
        QCOMPARE(box_->currentText(), QString("Lab"));
        QCOMPARE(changes_->count(), 1);
    }

    void leavingTheFieldSelectsNothing() {
        // "Labx" matches nothing; Backspace leaves "Lab", which equals an entry, but the box
        // remains deselected.
        QTest::keyClicks(box_->lineEdit(), "Labx");
        QTest::keyClick(box_->lineEdit(), Qt::Key_Backspace);
        changes_->clear();
        // Finishing the edit must not select an entry whose text happens to equal the typed one,
        // and it must not report.
        emit box_->lineEdit()->editingFinished();  // what leaving the field sends
        QCOMPARE(box_->currentIndex(), -1);
        QCOMPARE(changes_->count(), 0);
    }

    void enterInsertsNothing() {
        QTest::keyClicks(box_->lineEdit(), "zz");
        // A plain editable QComboBox would by default add the typed text on Return; this box must
        // keep its four entries and the typed text.
        QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
        QCOMPARE(box_->count(), 4);
        QCOMPARE(box_->currentText(), QString("zz"));
    }

    void deletingTheSelectedEntryLeavesNoneSelected() {
        box_->SelectEntry(1);
        box_->DeleteSelectedEntry();
        QCOMPARE(box_->count(), 3);
        QCOMPARE(box_->currentIndex(), -1);
        // Removing index 1 shifts "lab-2" from index 2 down to 1.
        QCOMPARE(box_->itemText(1), QString("lab-2"));
    }

    // Entries keep their texts, in order, through appends of both kinds and removals anywhere,
    // non-ASCII texts and an emptied list included.
    void entriesKeepTheirTextsThroughAppendsAndRemovals() {
        IdentifierComboBox box;
        // AppendUtf8Entries takes UTF-8 byte strings; the empty text is kept as an entry of its
        // own.
        box.AppendUtf8Entries({"B\xC3\xBCro", "", "lab"});
        box.AppendEntry(QString::fromUtf8("\xF0\x9F\x92\xBB pc"));
        box.AppendEntry("z");
        auto texts = [&] {
            QStringList shown;
            for (int i = 0; i < box.count(); ++i)
                shown.append(box.itemText(i));
            return shown;
        };
        QCOMPARE(texts(), QStringList({QString::fromUtf8("B\xC3\xBCro"), "", "lab",
                                       QString::fromUtf8("\xF0\x9F\x92\xBB pc"), "z"}));
        box.SelectEntry(2);
        // Deleting index 2 and then index 0 of five entries leaves the three shown next, in their
        // original order.
        box.DeleteSelectedEntry();
        box.SelectEntry(0);
        box.DeleteSelectedEntry();
        QCOMPARE(texts(), QStringList({"", QString::fromUtf8("\xF0\x9F\x92\xBB pc"), "z"}));
        // Deleting from the last index down keeps every index passed to SelectEntry valid while
        // the count shrinks.
        for (int left = box.count(); left > 0; --left) {
            box.SelectEntry(left - 1);
            box.DeleteSelectedEntry();
        }
        QCOMPARE(box.count(), 0);
        // An emptied list numbers a new entry from 0 again.
        QCOMPARE(box.AppendEntry("again"), 0);
        QCOMPARE(texts(), QStringList({"again"}));
    }

    // Completion folds A to Z only and never completes into the middle of a character.
    void completionComparesWholeCharactersFoldingOnlyAToZ() {
        // The two entries are appended after the four from init, at indices 4 and 5.
        box_->AppendUtf8Entries(
            {"\xC3\x89"
             "cole",
             "\xC3\xA9"
             "cole"});
        // QTest types ASCII only: each letter as the window system hands on a composed one.
        for (const QString& letter : {QString::fromUtf8("\xC3\xA9"), QString("C")}) {
            // With Key_unknown the line edit inserts the event's text, so a non-ASCII letter
            // reaches the box as typed.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
            QApplication::sendEvent(box_->lineEdit(), &press);
        }
        QCOMPARE(box_->currentText(), QString::fromUtf8("\xC3\xA9"
                                                        "Cole"));
        // Only the entry at index 5 has a first character identical to the typed one; that
        // character lies outside A to Z, so it is never folded, while the typed "C" is folded to
        // match.
        QCOMPARE(box_->currentIndex(), 5);
    }

    void wheelChangesTheEntryOnlyWithTheFocus_data() {
        QTest::addColumn<bool>("identifierFocused");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<int>("expectedChanges");
        // Without the focus, the wheel must leave index 0 and report nothing.
        QTest::newRow("focus in another field") << false << 0 << 0;
        QTest::newRow("focus in the identifier") << true << 1 << 1;
    }

    // One notch down with the mouse over the identifier.
    void wheelChangesTheEntryOnlyWithTheFocus() {
        QFETCH(bool, identifierFocused);
        QFETCH(int, expectedIndex);
        QFETCH(int, expectedChanges);
        QWidget window;
        auto* identifier = new IdentifierComboBox(&window);
        auto* other = new QLineEdit(&window);
        // Placing the line edit below the box keeps the wheel position inside the box clear of it.
        other->move(0, 40);
        identifier->AppendUtf8Entries({"office", "lab"});
        identifier->SelectEntry(0);
        window.show();
        // Focus is given only within the active window, so the case waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* focused = identifierFocused ? static_cast<QWidget*>(identifier) : other;
        focused->setFocus();
        // Focus moves asynchronously, hence the polling check.
        QTRY_VERIFY(focused->hasFocus());
        QSignalSpy changes(identifier, &IdentifierComboBox::changedByUser);

        const QPointF inside(identifier->width() / 2.0, identifier->height() / 2.0);
        // An angle delta of -120 is one standard wheel notch toward the user, which moves from
        // index 0 to 1.
        QWheelEvent notch(inside, identifier->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent as spontaneous, so the application handles it as if it came from the window system,
        // including any focus it would give.
        qt_sendSpontaneousEvent(identifier, &notch);

        QCOMPARE(identifier->currentIndex(), expectedIndex);
        QCOMPARE(identifier->currentText(), identifier->itemText(expectedIndex));
        QCOMPARE(changes.count(), expectedChanges);
        // The wheel must not move the focus, whichever widget held it.
        QVERIFY(focused->hasFocus());
    }
};

QTEST_MAIN(IdentifierComboBoxTest)
#include "IdentifierComboBoxTest.moc"
