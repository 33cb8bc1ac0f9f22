/*
 * Installs a Qt message handler for the guard's lifetime; it forwards each non-fatal message to
 * the handler it replaced, or prints it to stderr, and answers any fatal message with a no-display
 * notice and exit status 1. The destructor puts the replaced handler back.
 */
#include "ui/NoDisplayGuard.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace rousebeam {
namespace {

QtMessageHandler previousHandler = nullptr;

void ExitWhenPlatformFails(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    // Every fatal message, whatever its cause, gets the no-display text below.
    if (type != QtFatalMsg) {
        if (previousHandler) {
            previousHandler(type, context, message);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        }
        return;
    }
    std::fputs(
        "rousebeam: no display is available: the window system could not be opened.\n"
        "Start Rousebeam from a graphical session, or set DISPLAY or WAYLAND_DISPLAY.\n",
        stderr);
    std::fflush(stderr);
    // The application object is half built: run no exit handlers or destructors.
    std::_Exit(1);
}

}  // namespace

NoDisplayGuard::NoDisplayGuard() {
    previousHandler = qInstallMessageHandler(&ExitWhenPlatformFails);
}

NoDisplayGuard::~NoDisplayGuard() {
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

}  // namespace rousebeam
