#pragma once

// A sweep of one local network on a thread of its own, so that a status check goes on probing
// while the sweep looks for MACs: answers are handed over as they come, and a descriptor that
// poll can watch says when there is news.

#include <atomic>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "common/FileDescriptor.h"
#include "net/Clock.h"
#include "net/LocalNetworks.h"

namespace rousebeam::net {

class SweepWorker {
public:
    // Starts at once; ends by the deadline, at its own Stop or at the outer stop request.
    SweepWorker(LocalNetwork network, std::vector<InetAddress> addresses,
                Clock::time_point deadline, std::stop_token outer);
    ~SweepWorker();
    SweepWorker(const SweepWorker&) = delete;
    SweepWorker& operator=(const SweepWorker&) = delete;

    const LocalNetwork& network() const { return network_; }
    // Readable when there is news; TakeAnswers clears it.
    int Descriptor() const { return news_.Get(); }
    // Every address with a link address, since the last call.
    std::vector<Neighbour> TakeAnswers();
    bool Finished() const { return finished_; }
    // Every address answered or found silent.
    bool Complete() const { return complete_; }
    void Stop();

private:
    void Run(std::stop_token stop, std::vector<InetAddress> addresses, Clock::time_point deadline);
    void Tell();

    LocalNetwork network_;
    FileDescriptor news_;
    std::mutex mutex_;
    std::vector<Neighbour> answers_;
    std::atomic<bool> finished_ = false;
    std::atomic<bool> complete_ = false;
    std::jthread thread_;
};

}  // namespace rousebeam::net
