#pragma once

#include <QObject>
#include <csignal>
#include <vector>

#include "common/FileDescriptor.h"

class QSocketNotifier;

namespace rousebeam {

// SIGTERM, SIGINT and SIGHUP (the session ending) close the program the way closing
// its window does. The signal handler only raises the termination request and writes a
// byte to a pipe, both async-signal-safe; the GUI thread reads it and emits Received().
// A save waiting for another saver sees the request, since no event loop runs meanwhile.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool WasReceived() const { return received_; }

signals:
    void Received();

private:
    void DrainPipe();

    FileDescriptor pipeRead_;
    FileDescriptor pipeWrite_;
    QSocketNotifier* notifier_ = nullptr;
    std::vector<struct sigaction> previousActions_;
    bool received_ = false;
};

}  // namespace rousebeam
