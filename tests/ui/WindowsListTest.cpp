/*
 * Drives the real main window against list files written byte for byte as the Windows build and
 * Windows editors leave them, then compares the file bytes after each action. Each test writes the
 * list to the path from WindowListPath, builds a TfrmMain and calls FormCreate so the list is
 * read. It then works the widgets found by object name: cbIdentifier, edtMac, edtSubnet and the
 * btnWake, btnAdd and btnRemove buttons. The helpers build UTF-16 lists with a byte order mark and
 * send typed characters as key events, so input takes the same path a keyboard's would.
 */
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <string>

#include "ModalAnswerer.h"
#include "PortTurn.h"
#include "ProgramFolder.h"
#include "TestFiles.h"
#include "UdpReceiver.h"
#include "machines/ListFile.h"
#include "ui/Application.h"
#include "ui/IdentifierComboBox.h"
#include "ui/MainWindow.h"
#include "wake/WakeDatagram.h"

using namespace rousebeam;
using namespace std::chrono_literals;

namespace {

// A list as a Windows editor saves it with "Unicode".
QByteArray Utf16(const QString& text, bool littleEndian) {
    // The two-byte mark goes first so a reader can tell the byte order. Each UTF-16 code unit is
    // then written as two bytes, low byte first for little endian; for example 'A' (0x0041) gives
    // 41 00 little endian and 00 41 big endian.
    QByteArray bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (QChar c : text) {
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

QByteArray Utf16Le(const QString& text) {
    return Utf16(text, true);
}
QByteArray Utf16Be(const QString& text) {
    return Utf16(text, false);
}

// Types like a keyboard, letters beyond ASCII included (QTest::keyClicks takes ASCII only).
void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // Key_unknown with the character as event text lets the line edit insert the text itself,
        // so any letter can be typed, not only those with a Qt key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the widget's text has changed by the time Type returns.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace

// Lists as the Windows build and Windows editors leave them, through the real window: every
// name and value survives byte for byte, and every operation acts on the section shown.
class WindowsListTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it builds the application, so the working folder is set
    // before anything reads a path.
    static void initMain() { test_support::RunInProgramFolder(); }

private slots:
    void initTestCase() {
        // Runs once, before the first test function, and takes the port turn ahead of
        // SetUpApplication.
        test_support::TakeTurnOnPort2050();
        SetUpApplication();
    }

    // Runs before every test function and every data row, so each starts with no list unless it
    // writes one itself.
    void init() { QFile::remove(QString::fromStdString(test_support::WindowListPath())); }

    void everyOperationActsOnTheSectionShown_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownMac");
        QTest::addColumn<QString>("typedName");   // the same machine in another letter case
        QTest::addColumn<QByteArray>("updated");  // after its Subnet became "localhost"
        QTest::addColumn<QByteArray>("removed");

        // The name as the window must show it; rows that store it in code page 1252, UTF-8 or
        // UTF-16 all expect this same QString.
        const QString buero = QString::fromUtf8("B\xC3\xBCro");
        const QString mac = "00-1A-2B-3C-4D-5E";
        // Characters after the twelfth digit do not count, but they must survive a save.
        const QString macWithNote = QString::fromUtf8(
            "00-1A-2B-3C-4D-5E \xC2\xAB"
            "alt\xC2\xBB");
        // Here the name takes one byte per character, and the MAC keeps a trailing note whose
        // bytes must come back unchanged after the update; removing the shown section leaves only
        // Lab.
        QTest::newRow("code page 1252, CRLF")
            << QByteArray(
                   "[B\xFCro]\r\nMAC=00-1A-2B-3C-4D-5E \xAB"
                   "alt\xBB\r\nSubnet=127.0.0.1\r\n"
                   "[Lab]\r\nMAC=1\r\n")
            << buero << macWithNote << QString::fromUtf8("b\xC3\xBCRO")
            << QByteArray(
                   "[B\xFCro]\r\nMAC=00-1A-2B-3C-4D-5E \xAB"
                   "alt\xBB\r\nSubnet=localhost\r\n"
                   "[Lab]\r\nMAC=1\r\n")
            << QByteArray("[Lab]\r\nMAC=1\r\n");
        // Sections split by bare CR must be read, and the rewritten file must keep CR as its line
        // ending.
        QTest::newRow("CR only")
            << QByteArray("[Office]\rMAC=00-1A-2B-3C-4D-5E\rSubnet=127.0.0.1\r[Lab]\rMAC=1\r")
            << "Office" << mac << "oFFICE"
            << QByteArray("[Office]\rMAC=00-1A-2B-3C-4D-5E\rSubnet=localhost\r[Lab]\rMAC=1\r")
            << QByteArray("[Lab]\rMAC=1\r");
        // Built without the opening bracket, which each row adds before encoding, so one text
        // serves both byte orders; Lab has no MAC line here.
        const QString unicodeList = buero + "]\r\nMAC=" + mac + "\r\nSubnet=127.0.0.1\r\n[Lab]\r\n";
        const QString unicodeUpdated =
            buero + "]\r\nMAC=" + mac + "\r\nSubnet=localhost\r\n[Lab]\r\n";
        QTest::newRow("UTF-16 little endian")
            << Utf16Le("[" + unicodeList) << buero << mac << QString::fromUtf8("b\xC3\xBCro")
            << Utf16Le("[" + unicodeUpdated) << Utf16Le("[Lab]\r\n");
        QTest::newRow("UTF-16 big endian")
            << Utf16Be("[" + unicodeList) << buero << mac << QString::fromUtf8("B\xC3\xBCRO")
            << Utf16Be("[" + unicodeUpdated) << Utf16Be("[Lab]\r\n");
        // Quoted values show without their quotes; the untouched MAC keeps them on save while the
        // rewritten Subnet is written bare, and removing the only section leaves an empty file.
        QTest::newRow("single quotes")
            << QByteArray("[pc]\r\nMAC='00-1A-2B-3C-4D-5E'\r\nSubnet='127.0.0.1'\r\n") << "pc"
            << mac << "PC" << QByteArray("[pc]\r\nMAC='00-1A-2B-3C-4D-5E'\r\nSubnet=localhost\r\n")
            << QByteArray("");
        // Header and key names match in any case, and the saved file keeps SUBNET as it was
        // spelled.
        QTest::newRow("upper-case header and keys")
            << QByteArray("[OFFICE]\r\nMAC=00-1A-2B-3C-4D-5E\r\nSUBNET=127.0.0.1\r\n") << "OFFICE"
            << mac << "office"
            << QByteArray("[OFFICE]\r\nMAC=00-1A-2B-3C-4D-5E\r\nSUBNET=localhost\r\n")
            << QByteArray("");
        // A UTF-8 byte order mark makes the file read as UTF-8, and the mark stays first after
        // each save, even when only Lab remains.
        QTest::newRow("byte order mark")
            << QByteArray(
                   "\xEF\xBB\xBF[B\xC3\xBCro]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=127.0.0.1\n"
                   "[Lab]\nMAC=1\n")
            << buero << mac << QString::fromUtf8("b\xC3\xBCro")
            << QByteArray(
                   "\xEF\xBB\xBF[B\xC3\xBCro]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=localhost\n"
                   "[Lab]\nMAC=1\n")
            << QByteArray("\xEF\xBB\xBF[Lab]\nMAC=1\n");
    }

    void everyOperationActsOnTheSectionShown() {
        QFETCH(QByteArray, list);
        QFETCH(QString, shownName);
        QFETCH(QString, shownMac);
        QFETCH(QString, typedName);
        QFETCH(QByteArray, updated);
        QFETCH(QByteArray, removed);

        const QString path = QString::fromStdString(test_support::WindowListPath());
        // Written before the window exists, because FormCreate reads the list.
        testing_files::WriteBytes(path.toStdString(), QByteArray(list).toStdString());
        TfrmMain window;
        window.FormCreate();
        window.show();
        // The buttons are clicked only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* identifier = window.findChild<IdentifierComboBox*>("cbIdentifier");
        auto* mac = window.findChild<QLineEdit*>("edtMac");
        auto* subnet = window.findChild<QLineEdit*>("edtSubnet");

        // Chosen at start, it shows as the Windows build showed it.
        QCOMPARE(identifier->currentText(), shownName);
        QCOMPARE(mac->text(), shownMac);
        QCOMPARE(subnet->text(), QString("127.0.0.1"));
        // Kept so the update can be shown to add no entry and the removal to drop exactly one.
        const int entries = identifier->count();

        {
            // The receiver is bound before the click so the datagram cannot arrive unheard; the
            // block closes it before the next step.
            rousebeam::test_support::UdpReceiver receiver("127.0.0.1", kWakePort);
            QTest::mouseClick(window.findChild<QPushButton*>("btnWake"), Qt::LeftButton);
            const auto datagram = receiver.Receive(2s);
            QVERIFY(datagram.has_value());
            // The six bytes after the first must be the MAC, so the note after the twelfth digit
            // in the first row must not change them.
            QVERIFY(std::vector<std::uint8_t>(datagram->begin() + 1, datagram->begin() + 7) ==
                    (std::vector<std::uint8_t>{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
        }

        // Typed in another letter case, the name finds the same machine and updates it.
        identifier->lineEdit()->selectAll();
        // Typing goes through the combo box's own handling, which looks the name up as it changes;
        // the MAC field must then still show the section's value.
        Type(identifier->lineEdit(), typedName);
        QCOMPARE(mac->text(), shownMac);
        subnet->setText("localhost");
        QTest::mouseClick(window.findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
        // An unchanged count shows the existing section was rewritten rather than a second one
        // added under the typed case.
        QCOMPARE(identifier->count(), entries);
        QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(path.toStdString())), updated);

        {
            // The answerer presses Yes on the confirmation; exactly one box must appear, and
            // leaving the block stops the answering before the file is checked.
            ModalAnswerer answerer(&window, QMessageBox::Yes);
            QTest::mouseClick(window.findChild<QPushButton*>("btnRemove"), Qt::LeftButton);
            QCOMPARE(answerer.boxes.size(), 1);
        }
        QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(path.toStdString())), removed);
        QCOMPARE(identifier->count(), entries - 1);
    }

    void newTextShowsAsTyped_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedSubnet");
        QTest::addColumn<QByteArray>("saved");

        // A one-section code page 1252 list, whose encoding decides how new text is written.
        const QByteArray windowsList("[B\xFCro]\r\nMAC=1\r\n");
        // What Windows shows as typed, in code page 1252.
        QTest::newRow("code page 1252")
            << windowsList << QString::fromUtf8("Z\xC3\xBCrich") << QString::fromUtf8("Caf\xC3\xA9")
            << windowsList + "[Z\xFCrich]\r\nMAC=00-1A-2B-3C-4D-5E\r\nSubnet=Caf\xE9\r\n";
        // The name has no code page 1252 form and goes in as UTF-8, while the subnet has one and
        // goes in as its single byte.
        QTest::newRow("beyond code page 1252")
            << windowsList << QString::fromUtf8("\xCE\xA9mega") << QString::fromUtf8("\xE2\x82\xAC")
            << windowsList + "[\xCE\xA9mega]\r\nMAC=00-1A-2B-3C-4D-5E\r\nSubnet=\x80\r\n";
        // Its code page 1252 bytes C3 A9 would show as another text here.
        QTest::newRow("looks like UTF-8 in code page 1252")
            << windowsList << QString::fromUtf8("\xC3\x83\xC2\xA9") << "x"
            << windowsList + "[\xC3\x83\xC2\xA9]\r\nMAC=00-1A-2B-3C-4D-5E\r\nSubnet=x\r\n";
        // Quotes in the subnet are doubled on save, so a value that starts and ends with a quote
        // still reads back as typed.
        QTest::newRow("quote at the end") << windowsList << "iMac 27\""
                                          << "\"q\""
                                          << windowsList +
                                                 "[iMac 27\"]\r\nMAC=00-1A-2B-3C-4D-5E\r\n"
                                                 "Subnet=\"\"q\"\"\r\n";
        // In a UTF-8 list, new text is written as UTF-8 and the LF line endings are kept.
        QTest::newRow("UTF-8")
            << QByteArray("[B\xC3\xBCro]\nMAC=1\n") << QString::fromUtf8("Z\xC3\xBCrich") << "x"
            << QByteArray(
                   "[B\xC3\xBCro]\nMAC=1\n[Z\xC3\xBCrich]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=x\n");
    }

    // Typed into a list from the Windows build, new text goes in as Windows shows it where it
    // can, and always shows here as typed.
    void newTextShowsAsTyped() {
        QFETCH(QByteArray, list);
        QFETCH(QString, typedName);
        QFETCH(QString, typedSubnet);
        QFETCH(QByteArray, saved);

        const QString path = QString::fromStdString(test_support::WindowListPath());
        testing_files::WriteBytes(path.toStdString(), QByteArray(list).toStdString());
        {
            TfrmMain window;
            window.FormCreate();
            auto* identifier = window.findChild<IdentifierComboBox*>("cbIdentifier");
            identifier->lineEdit()->selectAll();
            Type(identifier->lineEdit(), typedName);
            Type(window.findChild<QLineEdit*>("edtMac"), "00-1A-2B-3C-4D-5E");
            auto* subnet = window.findChild<QLineEdit*>("edtSubnet");
            subnet->clear();
            Type(subnet, typedSubnet);
            QTest::mouseClick(window.findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
            QCOMPARE(QByteArray::fromStdString(testing_files::ReadBytes(path.toStdString())),
                     saved);
        }
        TfrmMain window;
        window.FormCreate();
        auto* identifier = window.findChild<IdentifierComboBox*>("cbIdentifier");
        // The original section plus the new one, which comes second.
        QCOMPARE(identifier->count(), 2);
        QCOMPARE(identifier->itemText(1), typedName);
        identifier->lineEdit()->selectAll();
        Type(identifier->lineEdit(), typedName);
        // Typing the name selects the saved section, whose subnet must read back exactly as typed.
        QCOMPARE(window.findChild<QLineEdit*>("edtSubnet")->text(), typedSubnet);
    }

    // A list past the size limit is never read, so it shows no machines, and a save may not
    // replace it with the one machine it knows: the first save says so and leaves it alone.
    void aListTooLargeToReadFailsAtTheFirstSave() {
        const QString path = QString::fromStdString(test_support::WindowListPath());
        const QByteArray head("[pc]\r\nMAC=00-1A-2B-3C-4D-5E\r\nSubnet=127.0.0.1\r\n");
        testing_files::WriteBytes(path.toStdString(), QByteArray(head).toStdString());
        // Grows the file one byte past kMaxListFileBytes without writing the new bytes, while the
        // head stays at the start.
        QVERIFY(QFile::resize(path, static_cast<qint64>(kMaxListFileBytes) + 1));  // sparse
        TfrmMain window;
        window.FormCreate();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* identifier = window.findChild<IdentifierComboBox*>("cbIdentifier");
        // A list over the limit is not read, so no entries appear.
        QCOMPARE(identifier->count(), 0);

        // Records the message box that the refused save shows, so its text can be checked.
        ModalAnswerer answerer(&window);
        identifier->SetIdentifierText("pc");
        window.findChild<QLineEdit*>("edtMac")->setText("00-1A-2B-3C-4D-5F");
        window.findChild<QLineEdit*>("edtSubnet")->setText("127.0.0.1");
        QTest::mouseClick(window.findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, "Unable to write to " + path + ".");
        QFile list(path);
        // Size and first bytes unchanged show the save left the file alone.
        QCOMPARE(list.size(), static_cast<qint64>(kMaxListFileBytes) + 1);
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.read(head.size()), head);
    }

    // Nothing typed or pasted is cut.
    void aVeryLongIdentifierRoundTrips() {
        const QString path = QString::fromStdString(test_support::WindowListPath());
        // Far longer than the 2047 characters the MAC field reads back, so a cut anywhere would
        // show.
        const QString name = QString(100000, QChar('n'));
        {
            TfrmMain window;
            window.FormCreate();
            auto* identifier = window.findChild<IdentifierComboBox*>("cbIdentifier");
            identifier->lineEdit()->setText(name);  // as a paste sets it
            window.findChild<QLineEdit*>("edtMac")->setText(QString(100000, QChar('0')));
            window.findChild<QLineEdit*>("edtSubnet")->setText("127.0.0.1");
            QTest::mouseClick(window.findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
            // The whole name stays in the box after saving.
            QCOMPARE(identifier->currentText().size(), name.size());
        }
        TfrmMain window;
        window.FormCreate();
        QCOMPARE(window.findChild<IdentifierComboBox*>("cbIdentifier")->currentText(), name);
        // The MAC was written whole, but it reads back cut at 2047 characters, while the name
        // comes back whole.
        QCOMPARE(window.findChild<QLineEdit*>("edtMac")->text().size(), 2047);  // the read limit
    }
};

// QTEST_MAIN builds the application, calls initMain first and runs each private slot; the moc
// include provides the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(WindowsListTest)
#include "WindowsListTest.moc"
