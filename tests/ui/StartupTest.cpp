/*
 * Tests start-up: that the application carries its name, desktop entry and icon sizes, that
 * CreateMainForm sets frmMain and shows a FormCreate failure as a box before the window appears,
 * and how the fatal start-up text, exception class names and code locations are made. main builds
 * Application and calls SetUpApplication before running the slots, and ModalAnswerer catches each
 * box a test causes.
 */
#include <QTest>
#include <stdexcept>

#include "ModalAnswerer.h"
#include "common/Exception.h"
#include "ui/Application.h"
#include "ui/StartupError.h"

using namespace rousebeam;

namespace {

using rousebeam::Exception;

// Defined here so className() can check that a class made by the macro reports its own name.
ROUSEBEAM_EXCEPTION_CLASS(EResNotFound, Exception);
ROUSEBEAM_EXCEPTION_CLASS(EIniFileException, Exception);

// Hides TfrmMain::FormCreate; CreateMainForm<Form> calls the one of the class it makes.
class TfrmCreateFails : public TfrmMain {
public:
    using TfrmMain::TfrmMain;

    // Counts its runs, so the test can show CreateMainForm calls it exactly once, then fails as
    // reading the list would.
    void FormCreate() {
        ++createRuns;
        throw EIniFileException("Unable to read the list");
    }

    int createRuns = 0;
};

// Throws a copy and reads the name inside the catch, because CurrentExceptionClassName works on
// the exception in flight.
template <class Thrown>
std::string ClassNameOf(Thrown thrown) {
    try {
        throw thrown;
    } catch (...) {
        return CurrentExceptionClassName();
    }
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // After each test, frmMain must have been reset and every top-level widget gone; QTRY_VERIFY
    // waits because a widget can be deleted later from the event loop.
    void cleanup() {
        QVERIFY(frmMain == nullptr);
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void titleIconAndDesktopEntry() {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Rousebeam"));
        // The launcher's name: the app id on Wayland.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.rousebeam.Rousebeam"));
        const QIcon icon = QApplication::windowIcon();
        for (const int size : {16, 32, 48, 64}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
        }
    }

    // The box text shows the exception message with a full stop added, titled with the
    // application's name and marked critical; the form stays hidden until shown, then opens, is
    // active and enabled.
    void formCreateErrorIsShownBeforeTheWindowWhichThenWorks() {
        ModalAnswerer answerer(nullptr);
        std::unique_ptr<TfrmMain> form = CreateMainForm<TfrmCreateFails>();
        QCOMPARE(frmMain, form.get());
        QCOMPARE(static_cast<TfrmCreateFails*>(form.get())->createRuns, 1);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.first().title, QStringLiteral("Rousebeam"));
        QCOMPARE(answerer.boxes.first().text, QStringLiteral("Unable to read the list."));
        QCOMPARE(answerer.boxes.first().icon, QMessageBox::Critical);
        QVERIFY(!form->isVisible());

        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(form->windowTitle(), QStringLiteral("Rousebeam"));
        QVERIFY(form->isEnabled());
        QVERIFY(form->close());
        form.reset();
    }

    // Without a failure no box is shown, and the form still starts hidden.
    void plainFormCreateShowsNothing() {
        ModalAnswerer answerer;
        std::unique_ptr<TfrmMain> form = CreateMainForm<TfrmMain>();
        QCOMPARE(frmMain, form.get());
        QCOMPARE(answerer.boxes.size(), 0);
        QVERIFY(!form->isVisible());
        form.reset();
    }

    void fatalText_data() {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<quint32>("location");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("text");
        // The location is printed as eight upper-case hex digits: 0x1a2b3c gives 001A2B3C.
        QTest::newRow("resource not found")
            << QByteArray("EResNotFound") << quint32(0x1a2b3c)
            << QByteArray("Resource TfrmMain not found")
            << QByteArray(
                   "Exception EResNotFound in module rousebeam at 001A2B3C.\n"
                   "Resource TfrmMain not found.\n");
        QTest::newRow("ends in full stop")
            << QByteArray("E") << quint32(0xdeadbeef) << QByteArray("Done.")
            << QByteArray("Exception E in module rousebeam at DEADBEEF.\nDone.\n");
        // A full stop is added unless the message already ends in '.', so "Stop!" becomes
        // "Stop!.".
        QTest::newRow("only an exact full stop counts")
            << QByteArray("E") << quint32(0) << QByteArray("Stop!")
            << QByteArray("Exception E in module rousebeam at 00000000.\nStop!.\n");
        // An empty message still gets its own line, which is left empty.
        QTest::newRow("empty message")
            << QByteArray("E") << quint32(1) << QByteArray()
            << QByteArray("Exception E in module rousebeam at 00000001.\n\n");
    }

    void fatalText() {
        QFETCH(QByteArray, className);
        QFETCH(quint32, location);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(FatalStartupErrorText(
                     className.toStdString(), "rousebeam", location, message.toStdString())),
                 text);
    }

    // 600 characters of two UTF-8 bytes each make 1200 bytes; the cut keeps at most 1023 and drops
    // at most the one byte of a split character, and no bad sequence is left.
    void fatalTextIsCutAt1023BytesOnACharacterBoundary() {
        // 2-byte characters, so byte 1023 falls inside one.
        const std::string message = QString(600, QChar(0xe4)).toStdString();
        const std::string text = FatalStartupErrorText("E", "rousebeam", 0, message);
        QVERIFY(text.size() <= 1023);
        QVERIFY(text.size() >= 1022);
        QVERIFY(!QString::fromUtf8(text.data(), qsizetype(text.size()))
                     .contains(QChar::ReplacementCharacter));
    }

    // Classes from the macro give their bare name, standard ones their std:: name, and a thrown
    // int gives "int".
    void className() {
        QCOMPARE(ClassNameOf(EResNotFound("x")), std::string("EResNotFound"));
        QCOMPARE(ClassNameOf(std::runtime_error("x")), std::string("std::runtime_error"));
        QCOMPARE(ClassNameOf(42), std::string("int"));
    }

    // The offset must be non-zero and the same on a second call for the same function.
    void codeLocationIsAnOffsetInTheExecutable() {
        const std::uint32_t location = CodeLocation(&RunApplication);
        QVERIFY(location != 0);
        QCOMPARE(CodeLocation(&RunApplication), location);
    }
};

// Built here rather than by QTEST_MAIN so that titleIconAndDesktopEntry checks what Application
// and SetUpApplication leave set.
int main(int argc, char** argv) {
    Application application(argc, argv);
    SetUpApplication();
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartupTest.moc"
