#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "ModalAnswerer.h"
#include "PortTurn.h"
#include "ProgramFolder.h"
#include "TestFiles.h"
#include "UdpReceiver.h"
#include "ui/Application.h"
#include "ui/IdentifierComboBox.h"
#include "ui/MainWindow.h"
#include "wake/WakeDatagram.h"

using namespace rousebeam;
using namespace std::chrono_literals;

namespace {

// The ways to say no to "Confirm".
ModalAnswerer::Answer Refusal(const QString& how) {
    // Any other text falls through to closing the box by its title bar.
    if (how == "no")
        return ModalAnswerer::Click(QMessageBox::No);
    if (how == "escape")
        return ModalAnswerer::PressKey(Qt::Key_Escape);
    return ModalAnswerer::CloseWindow();
}

// Two machines whose MACs are written in two notations, hyphenated and bare.
const QByteArray kTwoMachines =
    "[office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n"
    "[lab]\nMAC=001A2B3C4D5F\nSubnet=10.0.0.255\n";

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QString listPath_;
    TfrmMain* window_ = nullptr;
    IdentifierComboBox* identifier_ = nullptr;
    QLineEdit* mac_ = nullptr;
    QLineEdit* subnet_ = nullptr;

    // FormCreate is called by hand after construction and before show; the three fields must all
    // exist, or the case stops here.
    void Open() {
        window_ = new TfrmMain();
        window_->FormCreate();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        identifier_ = window_->findChild<IdentifierComboBox*>("cbIdentifier");
        mac_ = window_->findChild<QLineEdit*>("edtMac");
        subnet_ = window_->findChild<QLineEdit*>("edtSubnet");
        QVERIFY(identifier_ && mac_ && subnet_);
    }

    void Click(const char* button) {
        QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    // Texts of all entries, in index order.
    QStringList Entries() const {
        QStringList entries;
        for (int i = 0; i < identifier_->count(); ++i)
            entries << identifier_->itemText(i);
        return entries;
    }

    void Fill(const QString& identifier, const QString& mac, const QString& subnet) {
        // Setting the text from code reports no user change, so the identifier stays deselected.
        identifier_->SetIdentifierText(identifier);
        mac_->setText(mac);
        subnet_->setText(subnet);
    }

public:
    // Qt Test calls initMain before QTEST_MAIN creates the application, so the program folder is
    // set before anything is read from it.
    static void initMain() { test_support::RunInProgramFolder(); }

private slots:
    void initTestCase() {
        // Done once for the whole run, before the application is set up.
        test_support::TakeTurnOnPort2050();
        SetUpApplication();
    }

    void init() {
        listPath_ = QString::fromStdString(test_support::WindowListPath());
        // Each case starts without a list file.
        QFile::remove(listPath_);
    }

    void cleanup() {
        delete window_;
        window_ = nullptr;
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void startWithoutFileCreatesNothing() {
        // Constructed before Open, so any box shown while the window opens would be recorded.
        ModalAnswerer answerer;
        Open();
        QCOMPARE(identifier_->count(), 0);
        QCOMPARE(identifier_->currentIndex(), -1);
        QVERIFY(identifier_->currentText().isEmpty() && mac_->text().isEmpty() &&
                subnet_->text().isEmpty());
        QVERIFY(!QFile::exists(listPath_));
        QVERIFY(answerer.boxes.isEmpty());
        // The focus may rest on the box or on its line edit.
        QVERIFY(QApplication::focusWidget() == identifier_ ||
                QApplication::focusWidget() == identifier_->lineEdit());
    }

    void startWithFileShowsTheFirstMachine() {
        testing_files::WriteBytes(listPath_.toStdString(), QByteArray(kTwoMachines).toStdString());
        Open();
        QCOMPARE(Entries(), QStringList({"office", "lab"}));
        QCOMPARE(identifier_->currentIndex(), 0);
        QCOMPARE(identifier_->currentText(), QString("office"));
        QCOMPARE(mac_->text(), QString("00-1A-2B-3C-4D-5E"));
        QCOMPARE(subnet_->text(), QString("192.168.1.255"));
    }

    void typingCompletesOrEmptiesTheFields() {
        // Clearing the text first lets typing start from nothing rather than from "office".
        testing_files::WriteBytes(listPath_.toStdString(), QByteArray(kTwoMachines).toStdString());
        Open();
        identifier_->SetIdentifierText("");
        QTest::keyClicks(identifier_->lineEdit(), "LA");
        QCOMPARE(identifier_->currentText(), QString("LAb"));
        // Section names match regardless of case.
        QCOMPARE(mac_->text(), QString("001A2B3C4D5F"));  // "LAb" names the section "lab"
        // End moves the cursor past the selected completion, so "x" is appended and gives "LAbx",
        // which matches nothing and empties both fields.
        QTest::keyClick(identifier_->lineEdit(), Qt::Key_End);
        QTest::keyClicks(identifier_->lineEdit(), "x");
        QCOMPARE(identifier_->currentIndex(), -1);
        QVERIFY(mac_->text().isEmpty() && subnet_->text().isEmpty());
        QTest::keyClick(identifier_->lineEdit(), Qt::Key_Backspace);
        // Backspace gives "LAb" again; the fields are read from the file once more, but no entry
        // is selected.
        QCOMPARE(mac_->text(), QString("001A2B3C4D5F"));  // read again, still not selected
        QCOMPARE(identifier_->currentIndex(), -1);
    }

    void fillInErrorOnce_data() {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("subnet");
        QTest::newRow("no MAC") << ""
                                << "10.0.0.255";
        QTest::newRow("no Subnet") << "001122334455"
                                   << "";
        QTest::newRow("neither") << ""
                                 << "";
    }

    void fillInErrorOnce() {
        QFETCH(QString, mac);
        QFETCH(QString, subnet);
        Open();
        ModalAnswerer answerer(window_);
        Fill("pc1", mac, subnet);
        Click("btnAdd");
        // A single box per click, whichever field is empty; nothing is written and no entry is
        // added.
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, QString("Error"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.boxes[0].text,
                 QString("Both the MAC Address and Subnet must be filled in"));
        QCOMPARE(answerer.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!QFile::exists(listPath_));
        QCOMPARE(identifier_->count(), 0);
    }

    void addAppendsNewMachineAndWritesMacFirst() {
        Open();
        // Blank text counts as filled in; in the file the blanks are written quoted, and the MAC
        // line comes before Subnet.
        Fill("pc1", "   ", "10.0.0.255");  // blanks count as filled in
        Click("btnAdd");
        QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(listPath_.toStdString())),
                 QByteArray("[pc1]\nMAC=\"   \"\nSubnet=10.0.0.255\n"));
        QCOMPARE(Entries(), QStringList({"pc1"}));
        QCOMPARE(identifier_->currentIndex(), 0);
        QCOMPARE(mac_->text(), QString("   "));
        QCOMPARE(subnet_->text(), QString("10.0.0.255"));
    }

    void addForStoredMachineInOtherCaseUpdatesInPlace() {
        testing_files::WriteBytes(listPath_.toStdString(), QByteArray(kTwoMachines).toStdString());
        Open();
        // "LAB" names the stored "lab" section, so its values are replaced in place, no entry is
        // added and none ends up selected.
        Fill("LAB", "00:11:22:33:44:55", "127.0.0.1");
        Click("btnAdd");
        QCOMPARE(Entries(), QStringList({"office", "lab"}));
        QCOMPARE(identifier_->currentIndex(), -1);
        QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(listPath_.toStdString())),
                 QByteArray("[office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n"
                            "[lab]\nMAC=00:11:22:33:44:55\nSubnet=127.0.0.1\n"));
    }

    void addForHeaderOnlySectionAppendsItAgain() {
        // The section has a header but no keys: the list shows it, yet Add appends a second "lone"
        // entry and selects it at index 1, while the file keeps one header with both keys.
        testing_files::WriteBytes(listPath_.toStdString(), QByteArray("[lone]\n").toStdString());
        Open();
        Fill("lone", "001122334455", "127.0.0.1");
        Click("btnAdd");
        QCOMPARE(Entries(), QStringList({"lone", "lone"}));
        QCOMPARE(identifier_->currentIndex(), 1);
        QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(listPath_.toStdString())),
                 QByteArray("[lone]\nMAC=001122334455\nSubnet=127.0.0.1\n"));
    }

    // The save of both texts fails as a whole: nothing is written, the box says why, and the
    // new name stays in the list, as the file, still without it, says it is new.
    void failingSaveWritesNothingAndKeepsTheNewName() {
        Open();
        ModalAnswerer answerer(window_);
        // The newline would put a second MAC line into the file; the whole save is refused, so the
        // file is never created, while "pc1" stays listed.
        Fill("pc1", "001122334455", "10.0.0.255\nMAC=forged");
        Click("btnAdd");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, QString("Rousebeam"));
        QVERIFY(!QFileInfo::exists(listPath_));
        QCOMPARE(Entries(), QStringList({"pc1"}));
    }

    void removeNotConfirmedChangesNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("No") << "no";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("closed") << "close";
    }

    void removeNotConfirmedChangesNothing() {
        QFETCH(QString, answer);
        testing_files::WriteBytes(listPath_.toStdString(), QByteArray(kTwoMachines).toStdString());
        Open();
        // Each refusal must leave the file byte for byte, the list and the fields as they were.
        ModalAnswerer answerer(window_, Refusal(answer));
        Click("btnRemove");
        QCOMPARE(answerer.boxes.size(), 1);
        const ModalAnswerer::Box& box = answerer.boxes.first();
        QCOMPARE(box.title, QString("Confirm"));
        QCOMPARE(box.text, QString("Are you sure you want to remove this item?"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        // Yes is the default and No answers Escape; the "escape" row depends on the latter.
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QCOMPARE(box.escapeButton, QMessageBox::No);
        QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(listPath_.toStdString())),
                 kTwoMachines);
        QCOMPARE(Entries(), QStringList({"office", "lab"}));
        QCOMPARE(identifier_->currentText(), QString("office"));
        QCOMPARE(mac_->text(), QString("00-1A-2B-3C-4D-5E"));
    }

    void removeConfirmedErasesSelectedMachine() {
        testing_files::WriteBytes(listPath_.toStdString(), QByteArray(kTwoMachines).toStdString());
        Open();
        // Return presses the default button, Yes, so the selected "office" goes from the file and
        // the list, and all fields empty.
        ModalAnswerer answerer(window_, ModalAnswerer::PressKey(Qt::Key_Return));  // Yes
        Click("btnRemove");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(listPath_.toStdString())),
                 QByteArray("[lab]\nMAC=001A2B3C4D5F\nSubnet=10.0.0.255\n"));
        QCOMPARE(Entries(), QStringList({"lab"}));
        QCOMPARE(identifier_->currentIndex(), -1);
        QVERIFY(identifier_->currentText().isEmpty() && mac_->text().isEmpty() &&
                subnet_->text().isEmpty());
    }

    // A typed identifier selects no entry: only its section goes, the list stays.
    void removeTypedIdentifierErasesOnlyItsSection() {
        testing_files::WriteBytes(listPath_.toStdString(), QByteArray(kTwoMachines).toStdString());
        Open();
        identifier_->SetIdentifierText("");
        // "labx" matches nothing, and Backspace leaves "lab" deselected, the way a typed
        // identifier would be.
        QTest::keyClicks(identifier_->lineEdit(), "labx");
        QTest::keyClick(identifier_->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(identifier_->currentText(), QString("lab"));
        QCOMPARE(identifier_->currentIndex(), -1);
        ModalAnswerer answerer(window_, QMessageBox::Yes);
        Click("btnRemove");
        QCOMPARE(Entries(), QStringList({"office", "lab"}));
        QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(listPath_.toStdString())),
                 QByteArray("[office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n"));
        QVERIFY(identifier_->currentText().isEmpty());
        // With no entry selected, a confirmed Remove leaves the list unchanged.
        Click("btnRemove");  // nothing selected still: the list keeps "office"
        QCOMPARE(Entries(), QStringList({"office", "lab"}));
    }

    void wakeSendsTheDatagramForEveryNotation_data() {
        QTest::addColumn<QString>("mac");
        QTest::newRow("hyphens") << "12-34-56-78-9A-BC";
        QTest::newRow("colons") << "12:34:56:78:9a:bc";
        QTest::newRow("dots") << "1234.5678.9ABC";
    }

    void wakeSendsTheDatagramForEveryNotation() {
        QFETCH(QString, mac);
        Open();
        test_support::UdpReceiver receiver("127.0.0.1", kWakePort);
        Fill("", mac, "127.0.0.1");
        Click("btnWake");
        const auto datagram = receiver.Receive(2s);
        QVERIFY(datagram.has_value());
        QCOMPARE(datagram->size(), kWakeDatagramSize);
        // All three notations must give the same nine leading bytes, with the MAC's six bytes at
        // offsets 1 to 6.
        const std::vector<std::uint8_t> head(datagram->begin(), datagram->begin() + 9);
        QVERIFY(head ==
                (std::vector<std::uint8_t>{0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0x74}));
        // Waking saves nothing.
        QVERIFY(!QFile::exists(listPath_));
    }

    void wakeWithEmptyMacShowsRangeErrorAndGoesOn() {
        Open();
        ModalAnswerer answerer(window_);
        Fill("", "", "127.0.0.1");
        Click("btnWake");
        // A second click proves that the first error left the window working; both clicks show a
        // box.
        Click("btnWake");
        QCOMPARE(answerer.boxes.size(), 2);
        QCOMPARE(answerer.boxes[1].text, QString("Range check error."));
        QCOMPARE(answerer.boxes[1].title, QString("Rousebeam"));
        QVERIFY(window_->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
