// The window's status line, its followed wake and its "Find machines" dialog against hosts of
// their own: run by network_window.sh inside the namespaces it makes, which names the list that
// the window's own list starts as.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ProgramFolder.h"
#include "ui/Application.h"
#include "ui/IdentifierComboBox.h"
#include "ui/MachineFinder.h"
#include "ui/MainWindow.h"
#include "ui/StatusLine.h"

using namespace rousebeam;

namespace {

// Upper bound, in milliseconds, for any status check to show its result.
constexpr int kCheckMs = 30000;

// On Linux, /proc/self/task holds one directory per thread of this process.
int ThreadCount() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

// Returns empty bytes when the file cannot be opened, so a missing list compares as empty.
QByteArray ListBytes() {
    QFile file(QString::fromStdString(test_support::WindowListPath()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs "ip link set <port> up|down", waiting up to 10 s, and requires exit code 0; the namespaces
// made by the script let it change the link.
void SetLink(const QString& port, const char* state) {
    QProcess ip;
    ip.start(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("set"), port, state});
    QVERIFY(ip.waitForFinished(10000));
    QCOMPARE(ip.exitCode(), 0);
}

}  // namespace

class NetworkWindowTest : public QObject {
    Q_OBJECT

private:
    TfrmMain* window_ = nullptr;
    IdentifierComboBox* identifier_ = nullptr;
    QLineEdit* mac_ = nullptr;
    QLineEdit* subnet_ = nullptr;
    StatusLine* status_ = nullptr;
    // Filled by the connection made in Open and cleared at each Open, so each case sees only its
    // own window's texts.
    QStringList shown_;  // every text the status line took, in order

    void Open() {
        window_ = new TfrmMain();
        window_->FormCreate();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        identifier_ = window_->findChild<IdentifierComboBox*>("cbIdentifier");
        mac_ = window_->findChild<QLineEdit*>("edtMac");
        subnet_ = window_->findChild<QLineEdit*>("edtSubnet");
        status_ = window_->findChild<StatusLine*>("lblStatus");
        QVERIFY(identifier_ && mac_ && subnet_ && status_);
        shown_.clear();
        // The connection belongs to status_, so it goes when cleanup deletes the window.
        connect(status_, &StatusLine::textChanged, this, [this] { shown_ << status_->text(); });
    }

    // As the user chooses it from the list.
    void Choose(const QString& name) {
        identifier_->SetIdentifierText(name);
        // SetIdentifierText alone reports nothing, so the signal is emitted by hand to start the
        // window's check of the machine.
        emit identifier_->changedByUser();
    }

    bool StatusMatches(const QString& pattern) const {
        // The patterns anchor themselves; "^$" matches only an empty status.
        return QRegularExpression(pattern).match(status_->text()).hasMatch();
    }

public:
    static void initMain() { test_support::RunInProgramFolder(); }

private slots:
    void initTestCase() {
        // Without the variable, initTestCase fails, and so does every case.
        QVERIFY2(!qEnvironmentVariableIsEmpty("ROUSEBEAM_TEST_LIST"), "run by network_window.sh");
        // QFile::copy returns false when the target already exists, so the program folder must not
        // already hold a list.
        QVERIFY(QFile::copy(qEnvironmentVariable("ROUSEBEAM_TEST_LIST"),
                            QString::fromStdString(test_support::WindowListPath())));
        SetUpApplication();
    }

    void cleanup() {
        delete window_;
        window_ = nullptr;
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void statusLine_data() {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("up host") << "Alpha"
                                 << "^Alpha is awake: 192\\.0\\.2\\.11 on rbw-br answered "
                                    "(a ping |a probe )?[0-9]+\\.[0-9] s ago\\.$";
        QTest::newRow("down host")
            << "Sleeper"
            << "^Sleeper is asleep: nothing with its MAC Address answered on rbw-br "
               "\\(192\\.0\\.2\\.0/24\\)\\.$";
        QTest::newRow("host behind a router, answering")
            << "Gamma"
            << "^Gamma is awake: 198\\.51\\.100\\.5 on rbw-br answered";
        QTest::newRow("network behind a router")
            << "Far"
            << "^Cannot tell whether Far is awake: its Subnet 198\\.51\\.100\\.255 is a "
               "network behind the router 192\\.0\\.2\\.254";
        // Machines not in the list leave the status empty.
        QTest::newRow("not saved") << "Nobody"
                                   << "^$";
    }

    // Shown when chosen; the first machine of the list at start-up, without being chosen.
    void statusLine() {
        QFETCH(QString, machine);
        QFETCH(QString, pattern);
        Open();
        // Waiting for the start-up result first keeps that result from being taken as the one for
        // the chosen machine.
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches("^Alpha is awake"), qPrintable(status_->text()),
                                  kCheckMs);
        Choose(machine);
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches(pattern), qPrintable(status_->text()), kCheckMs);
        // What screen readers announce is what is shown.
        QCOMPARE(status_->accessibleName(), status_->text());
    }

    // The wake is reported, followed while the host sleeps, and seen when its link comes up.
    void wakeFollowedToAwake() {
        // Names the link of the host "Late", which starts down.
        const QString port = qEnvironmentVariable("ROUSEBEAM_TEST_LATE_PORT");
        Open();
        Choose("Late");
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches("^Late is asleep"), qPrintable(status_->text()),
                                  kCheckMs);
        QTest::mouseClick(window_->findChild<QAbstractButton*>("btnWake"), Qt::LeftButton);
        // The first line names where and how the datagram went; any number of lines may come
        // between it and "waiting for Late…".
        QTRY_VERIFY2_WITH_TIMEOUT(
            StatusMatches("^Sent to 192\\.0\\.2\\.255 port 2050 by rbw-br: the directed "
                          "broadcast of 192\\.0\\.2\\.0/24\\.\n(.*\n)*waiting for Late…"),
            qPrintable(status_->text()), kCheckMs);
        // The seconds are drawn, not announced.
        QTRY_VERIFY_WITH_TIMEOUT(StatusMatches("waiting for Late… [1-9][0-9]* s$"), 5000);
        // The drawn counter is not part of the accessible name, so it is not announced each
        // second.
        QVERIFY(status_->accessibleName().endsWith(QStringLiteral("waiting for Late…")));
        // Bringing the link up lets Late answer, and the status then gives the seconds it took.
        SetLink(port, "up");
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches("^Late is awake \\(after [0-9]+ s\\)\nLate is "
                                                "awake: 192\\.0\\.2\\.13 on rbw-br"),
                                  qPrintable(status_->text()), 30000);
        QCOMPARE(status_->accessibleName(), status_->text());
        // Leaves the link down again, as it was at the start of the case.
        SetLink(port, "down");
    }

    // An answer for a machine no longer shown never reaches the status line.
    void machineChangedWhileItsCheckRuns_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("slow check left for a fast one") << "Sleeper"
                                                        << "Alpha"
                                                        << "^Alpha is awake";
        QTest::newRow("fast check left for a slow one") << "Alpha"
                                                        << "Sleeper"
                                                        << "^Sleeper is asleep";
        // Even a machine that is not saved must not let the earlier machine's answer show.
        QTest::newRow("left for a machine not saved") << "Sleeper"
                                                      << "Nobody"
                                                      << "^$";
    }

    void machineChangedWhileItsCheckRuns() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, pattern);
        Open();
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches("^Alpha is awake"), qPrintable(status_->text()),
                                  kCheckMs);
        Choose(first);
        // Chosen straight after the first, so the first machine's check is still running.
        Choose(second);
        // Only the texts shown from here on are checked for the first machine's name.
        shown_.clear();
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches(pattern), qPrintable(status_->text()), kCheckMs);
        // Long enough for the first machine's check to have ended.
        QTest::qWait(3000);
        // The result for the second machine must outlast the end of the first machine's check.
        QVERIFY2(StatusMatches(pattern), qPrintable(status_->text()));
        for (const QString& text : shown_)
            QVERIFY2(!text.contains(first), qPrintable(text));
    }

    // Minimised, the window checks nothing; restored, it checks the machine at once.
    void nothingWhileMinimised() {
        Open();
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches("^Alpha is awake"), qPrintable(status_->text()),
                                  kCheckMs);
        window_->showMinimized();
        QTRY_VERIFY(window_->isMinimized());
        // Chosen while minimised; the status must stay empty for two seconds.
        Choose("Gamma");
        QTest::qWait(2000);
        QCOMPARE(status_->text(), QString());
        // Restoring the window starts the check for Gamma at once.
        window_->showNormal();
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches("^Gamma is awake"), qPrintable(status_->text()),
                                  kCheckMs);
    }

    // "Use" fills the three fields from a row of the scan and saves nothing.
    void dialogFillsTheFields() {
        // Taken before Open, to show afterwards that "Use" changed nothing in the file.
        const QByteArray before = ListBytes();
        Open();
        QTest::mouseClick(window_->findChild<QToolButton*>("btnFind"), Qt::LeftButton);
        auto* finder = window_->findChild<MachineFinder*>("dlgFindMachines");
        QVERIFY(finder);
        QTRY_VERIFY(finder->isVisible());
        auto* table = finder->findChild<QTableWidget*>("tblHosts");
        auto* progress = finder->findChild<QLabel*>("lblProgress");
        QVERIFY(table && progress);
        QVERIFY(!table->accessibleName().isEmpty());
        auto* stop = finder->findChild<QAbstractButton*>("btnStop");
        QVERIFY(stop);
        // The scan has ended once the Stop button reads "Scan again"; on failure the progress text
        // is shown.
        QTRY_VERIFY2_WITH_TIMEOUT(stop->text() == "Scan again", qPrintable(progress->text()),
                                  40000);
        QVERIFY2(QRegularExpression("^(Every address was asked; |[0-9]+ answered, but )")
                     .match(progress->text())
                     .hasMatch(),
                 qPrintable(progress->text()));
        int alpha = -1;
        // Column 1 holds the address; columns 2 and 3 hold the MAC and the name in the saved list.
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 1)->text() == "192.0.2.11")
                alpha = row;
        }
        QVERIFY2(alpha >= 0, "alpha answered the scan");
        QCOMPARE(table->item(alpha, 2)->text(), QString("02-00-00-00-00-11"));
        QCOMPARE(table->item(alpha, 3)->text(), QString("Alpha"));
        // Column 0 fills in later, when the name lookup answers, hence the polling.
        QTRY_COMPARE_WITH_TIMEOUT(table->item(alpha, 0)->text(), QString("alpha.test"), 5000);
        table->selectRow(alpha);
        QTest::mouseClick(finder->findChild<QAbstractButton*>("btnUse"), Qt::LeftButton);
        // After "Use", the dialog is gone from the window.
        QTRY_VERIFY(!window_->findChild<MachineFinder*>("dlgFindMachines"));
        QCOMPARE(identifier_->currentText(), QString("alpha.test"));
        QCOMPARE(mac_->text(), QString("02-00-00-00-00-11"));
        // The Subnet is the broadcast address of the machine's /24 network.
        QCOMPARE(subnet_->text(), QString("192.0.2.255"));
        QCOMPARE(ListBytes(), before);
    }

    // Closing the window ends the scan and every check at once: no thread is left.
    void windowClosedDuringAScan() {
        Open();
        QTRY_VERIFY2_WITH_TIMEOUT(StatusMatches("^Alpha is awake"), qPrintable(status_->text()),
                                  kCheckMs);
        // Lets threads from the start-up check settle before the baseline count.
        QTest::qWait(100);
        // The number of threads while only the window runs, to compare against later.
        const int threads = ThreadCount();
        // Sleeper's check runs slowly, so it is still running when the window closes.
        Choose("Sleeper");
        QTest::mouseClick(window_->findChild<QToolButton*>("btnFind"), Qt::LeftButton);
        auto* finder = window_->findChild<MachineFinder*>("dlgFindMachines");
        QVERIFY(finder);
        QTest::qWait(50);
        // Still scanning: the kernel gives up on an address nobody holds only after its probes.
        QCOMPARE(finder->findChild<QAbstractButton*>("btnStop")->text(), QString("Stop"));
        // The scan and the check run on threads beyond the baseline count.
        QVERIFY(ThreadCount() > threads);
        window_->close();
        // Deleting the window must end the scan and every check.
        delete window_;
        window_ = nullptr;
        // The watch's own threads are joined by now; a name lookup the network layer abandoned
        // ends with the resolver's answer, here from a hosts file.
        QTRY_VERIFY2_WITH_TIMEOUT(ThreadCount() <= threads,
                                  qPrintable(QString::number(ThreadCount())), 2000);
    }
};

QTEST_MAIN(NetworkWindowTest)
#include "NetworkWindowTest.moc"
