/*
 * Handlers for the three termination signals set the termination request and write a byte to a
 * non-blocking pipe; a QSocketNotifier on its read end wakes the GUI thread, which drains the pipe
 * and emits Received. The write end is kept in a file-scope variable because a handler gets only
 * the signal number. The destructor restores the previous actions before the pipe members close.
 */
#include "ui/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <system_error>

#include "common/TerminationRequest.h"

namespace rousebeam {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler's only way to the pipe; owned by the TerminationSignals object.
int signalPipeWriteEnd = -1;

extern "C" void WriteSignalByte(int) {
    // Restored after the write so the interrupted code never sees errno changed.
    const int savedErrno = errno;
    RequestTermination();
    const char byte = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    // Non-blocking, so neither the handler on a full pipe nor the drain loop on an empty one can
    // block.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    pipeRead_.Reset(ends[0]);
    pipeWrite_.Reset(ends[1]);
    signalPipeWriteEnd = pipeWrite_.Get();
    ClearTerminationRequest();
    notifier_ = new QSocketNotifier(pipeRead_.Get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::DrainPipe);

    struct sigaction action {};
    action.sa_handler = &WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kTerminationSignals) {
        struct sigaction previous {};
        sigaction(signalNumber, &action, &previous);
        previousActions_.push_back(previous);
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < previousActions_.size(); ++i) {
        // previousActions_ follows the order of kTerminationSignals, so each signal gets its own
        // earlier action back.
        sigaction(kTerminationSignals[i], &previousActions_[i], nullptr);
    }
    delete notifier_;
    signalPipeWriteEnd = -1;
    ClearTerminationRequest();
}

void TerminationSignals::DrainPipe() {
    char buffer[64];
    while (read(pipeRead_.Get(), buffer, sizeof buffer) > 0) {
    }
    received_ = true;
    emit Received();
}

}  // namespace rousebeam
