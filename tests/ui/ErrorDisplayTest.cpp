/*
 * Qt tests of how failures reach the user. FailingWindow's button slot is connected through
 * ConnectGuarded and throws, and while a ModalAnswerer lives it records every box shown in boxes,
 * so a test can check the box's title, text, icon, owner and modality, and then that the window
 * still takes input. fullStop checks WithFullStop's punctuation rule against a table. The
 * remaining tests cover the backstop for exceptions that escape an event handler, termination
 * signals reaching the GUI thread, and the absence of a box once termination has been requested.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <csignal>
#include <stdexcept>

#include "ModalAnswerer.h"
#include "common/Exception.h"
#include "common/TerminationRequest.h"
#include "ui/Application.h"
#include "ui/ErrorDisplay.h"
#include "ui/TerminationSignals.h"

using namespace rousebeam;

namespace {

using rousebeam::Exception;

// The exception type the failing handler throws, derived from rousebeam::Exception.
ROUSEBEAM_EXCEPTION_CLASS(ERangeError, Exception);

// A window with one failing handler, connected the way the main window connects its own,
// and a field to show that the window takes input after the box.
class FailingWindow : public QWidget {
public:
    explicit FailingWindow(std::string message) : message_(std::move(message)) {
        auto* layout = new QVBoxLayout(this);
        btnFail = new QPushButton(QStringLiteral("Fail"), this);
        edtText = new QLineEdit(this);
        layout->addWidget(btnFail);
        layout->addWidget(edtText);
        // Connected the guarded way, so the exception thrown by btnFailClick ends up in a box
        // instead of escaping the slot.
        ConnectGuarded(btnFail, &QPushButton::clicked, this, &FailingWindow::btnFailClick);
    }

    void btnFailClick() {
        // Each click appends one 'x' before throwing, which lets tests prove that work done before
        // a failure is not undone.
        edtText->setText(edtText->text() + QLatin1Char('x'));  // done before the failure, stays
        throw ERangeError(message_);
    }

    QPushButton* btnFail = nullptr;
    QLineEdit* edtText = nullptr;

private:
    std::string message_;
};

class ThrowingObject : public QObject {
protected:
    // Throws during plain event delivery, with no guarded connection around it, so only the
    // application-wide backstop can catch it.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("Escaped a handler");
        }
        return QObject::event(event);
    }
};

}  // namespace

class ErrorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Fails any test that leaves a top-level widget behind, such as an unanswered box; QTRY waits
    // for windows that close late.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // Rows trace the rule: "?" and ":" still get a full stop ("Why?" gives "Why?."), while ".",
    // "!", ")", ",", "-", a space or a line break leave the message as it is. Text ending in CJK
    // characters or after "」" gets "。" unless it already ends in its own mark, whereas Korean, a
    // Latin last word, or bytes that are not UTF-8 get ".".
    void fullStop_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("letter") << QByteArray("Range check error")
                                << QByteArray("Range check error.");
        QTest::newRow("digit") << QByteArray("Socket Error # 10065")
                               << QByteArray("Socket Error # 10065.");
        QTest::newRow("question mark") << QByteArray("Why?") << QByteArray("Why?.");
        QTest::newRow("colon") << QByteArray("Cause:") << QByteArray("Cause:.");
        QTest::newRow("full stop")
            << QByteArray("Host not found.") << QByteArray("Host not found.");
        QTest::newRow("exclamation") << QByteArray("Stop!") << QByteArray("Stop!");
        QTest::newRow("parenthesis") << QByteArray("(busy)") << QByteArray("(busy)");
        QTest::newRow("comma") << QByteArray("a,") << QByteArray("a,");
        QTest::newRow("hyphen") << QByteArray("a-") << QByteArray("a-");
        QTest::newRow("space") << QByteArray("a ") << QByteArray("a ");
        QTest::newRow("line break")
            << QByteArray("Socket Error # 1\n") << QByteArray("Socket Error # 1\n");
        QTest::newRow("slash") << QByteArray("a/") << QByteArray("a/.");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("byte above 0x7F")
            << QByteArray("Fehler \xc3\xa4") << QByteArray("Fehler \xc3\xa4.");
        QTest::newRow("Japanese") << QByteArray("接続を拒否されました")
                                  << QByteArray("接続を拒否されました。");
        QTest::newRow("Chinese after a code")
            << QByteArray("套接字错误 # 111") << QByteArray("套接字错误 # 111。");
        QTest::newRow("Chinese, own full stop")
            << QByteArray("未知错误。") << QByteArray("未知错误。");
        QTest::newRow("Japanese, full-width question mark")
            << QByteArray("続けますか？") << QByteArray("続けますか？");
        QTest::newRow("Japanese, question mark")
            << QByteArray("続けますか?") << QByteArray("続けますか?");
        QTest::newRow("Japanese, closing quote")
            << QByteArray("「Lab」") << QByteArray("「Lab」。");
        QTest::newRow("Japanese, line break") << QByteArray("エラー\n") << QByteArray("エラー\n");
        QTest::newRow("Japanese text, Latin last word")
            << QByteArray("書き込めません: /home/a/rousebeam.ini")
            << QByteArray("書き込めません: /home/a/rousebeam.ini.");
        QTest::newRow("English, Japanese last word")
            << QByteArray("no machine named ラボ") << QByteArray("no machine named ラボ。");
        QTest::newRow("Korean") << QByteArray("연결이 거부됨") << QByteArray("연결이 거부됨.");
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("Caf\xe9") << QByteArray("Caf\xe9.");
        QTest::newRow("a lone continuation byte")
            << QByteArray("\x80\x80") << QByteArray("\x80\x80.");
    }

    void fullStop() {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        // WithFullStop works on std::string bytes, so the rows pass in and out as raw bytes with
        // no conversion.
        QCOMPARE(QByteArray::fromStdString(WithFullStop(message.toStdString())), shown);
    }

    void handlerErrorShowsBoxAndWindowGoesOn_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("range check") << QByteArray("Range check error") << "Range check error.";
        QTest::newRow("socket error, two lines")
            << QByteArray("Socket Error # 11001\nHost not found.")
            << "Socket Error # 11001\nHost not found.";
        // The box shows the tags as plain characters and still adds the full stop.
        QTest::newRow("markup stays text") << QByteArray("<b>x</b>") << "<b>x</b>.";
        // An empty message gives an empty box text, matching the empty row of fullStop.
        QTest::newRow("empty") << QByteArray("") << "";
    }

    void handlerErrorShowsBoxAndWindowGoesOn() {
        QFETCH(QByteArray, message);
        QFETCH(QString, text);
        FailingWindow window(message.toStdString());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // A second round shows that the first box left neither the window blocked nor the button
        // stuck, so a later failure is reported the same way.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // A fresh answerer for each round, so boxes.size() counts only this click's box.
            ModalAnswerer answerer;
            QTest::mouseClick(window.btnFail, Qt::LeftButton);
            QCOMPARE(answerer.boxes.size(), 1);
            const ModalAnswerer::Box& box = answerer.boxes.first();
            QCOMPARE(box.title, QStringLiteral("Rousebeam"));
            QCOMPARE(box.text, text);
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(box.buttonCount, 1);
            QCOMPARE(box.owner.data(), &window);
            QCOMPARE(box.modality, Qt::ApplicationModal);

            // The handler is not resumed; what it did stays; the window takes input again.
            QCOMPARE(window.edtText->text(), QString(attempt, QLatin1Char('x')));
            // QTRY because the window becomes active again only after the box has closed and the
            // events have been processed.
            QTRY_COMPARE(QApplication::activeWindow(), &window);
            // The exception cut the click short, so this checks that the button was not left
            // pressed.
            QVERIFY(!window.btnFail->isDown());
            window.edtText->setFocus();
            QTest::keyClicks(window.edtText, QStringLiteral("y"));
            QCOMPARE(window.edtText->text(), QString(attempt, QLatin1Char('x')) + QLatin1Char('y'));
            // Resets the field to the x's alone; after round one "xy" becomes "x", and the second
            // click then gives "xx".
            window.edtText->setText(QString(attempt, QLatin1Char('x')));
        }
    }

    void backstopInNotifyShowsWhatEscapedAHandler() {
        ThrowingObject object;
        ModalAnswerer answerer;
        QEvent event(QEvent::User);
        // The backstop catches the exception and shows the box, and the delivery reports false;
        // the box has no owner because a plain QObject has no window.
        QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.first().text, QStringLiteral("Escaped a handler."));
        QCOMPARE(answerer.boxes.first().owner.data(), nullptr);
    }

    void terminationSignalsAreReceivedOnTheGuiThread_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void terminationSignalsAreReceivedOnTheGuiThread() {
        QFETCH(int, signalNumber);
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::Received);
        QVERIFY(!termination.WasReceived());
        QVERIFY(!TerminationRequested());
        // std::raise delivers the signal on this thread at once, so the request flag is already
        // set on the next line. Received may arrive only once the event loop runs, which is why
        // QTRY_COMPARE waits for it.
        QCOMPARE(std::raise(signalNumber), 0);
        // Seen at once by work that runs no event loop, such as a save waiting for a lock.
        QVERIFY(TerminationRequested());
        QTRY_COMPARE(received.count(), 1);
        QVERIFY(termination.WasReceived());
    }

    // A handler that fails because the program is ending (a save that gave up waiting) must
    // not hold up the quit with a box; what it did before the failure stays done.
    void noBoxOnceTerminationWasRequested() {
        FailingWindow window("Unable to write to /opt/rousebeam.ini");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Set before the click, so the failing handler already sees that termination was
        // requested.
        RequestTermination();
        ModalAnswerer answerer;
        QTest::mouseClick(window.btnFail, Qt::LeftButton);
        // Gives a box time to appear, if one were going to, before the count is checked.
        QTest::qWait(50);
        // Cleared before the checks, because a failing QCOMPARE returns at once and would
        // otherwise leave the request set for the tests that follow.
        ClearTerminationRequest();
        QCOMPARE(answerer.boxes.size(), 0);
        QCOMPARE(window.edtText->text(), QStringLiteral("x"));
    }
};

int main(int argc, char** argv) {
    Application application(argc, argv);
    SetUpApplication();
    ErrorDisplayTest test;
    // qExec runs every private slot in declaration order and calls cleanup after each one.
    return QTest::qExec(&test, argc, argv);
}

#include "ErrorDisplayTest.moc"
