#pragma once

#include <QObject>
#include <csignal>
#include <vector>

#include "common/FileDescriptor.h"

class QSocketNotifier;

namespace rousebeam {

// SIGTERM, SIGINT and SIGHUP (the session ending) close the program the way closing
// its window does. The signal handler only writes a byte to a pipe, which is
// async-signal-safe; the GUI thread reads it and emits Received().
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
