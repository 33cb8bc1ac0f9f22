// status_timer LIST UP DOWN [ROUNDS]: the window offscreen on LIST; each round chooses the
// machine DOWN, lets its check start, then chooses UP and prints the milliseconds until the
// status line says UP is awake ("status MS"). Run where UP answers and nothing leaves: inside
// the network namespace of bench/ui/network_window.sh. The window's list starts as a copy of LIST.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ProgramFolder.h"
#include "ui/Application.h"
#include "ui/IdentifierComboBox.h"
#include "ui/MainWindow.h"
#include "ui/StatusLine.h"

using namespace rousebeam;

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: status_timer LIST UP DOWN [ROUNDS]\n");
        return 2;
    }
    test_support::RunInProgramFolder();
    std::filesystem::copy_file(argv[1], test_support::WindowListPath());
    const QString up = QString::fromUtf8(argv[2]);
    const QString down = QString::fromUtf8(argv[3]);
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 21;
    QApplication application(argc, argv);
    SetUpApplication();
    TfrmMain window;
    window.FormCreate();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* identifier = window.findChild<IdentifierComboBox*>("cbIdentifier");
    auto* status = window.findChild<StatusLine*>("lblStatus");
    const QString awake = up + QStringLiteral(" is awake");
    for (int round = 0; round < rounds; ++round) {
        identifier->SetIdentifierText(down);
        emit identifier->changedByUser();
        QTest::qWait(200);
        QElapsedTimer timer;
        timer.start();
        identifier->SetIdentifierText(up);
        emit identifier->changedByUser();
        while (!status->text().startsWith(awake)) {
            if (timer.elapsed() > 10000) {
                std::fprintf(stderr, "status_timer: no status for %s: %s\n", argv[2],
                             qPrintable(status->text()));
                return 1;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        std::printf("status %.2f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return 0;
}
