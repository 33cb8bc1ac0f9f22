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
    // Starts at once; ends by the deadline, at the outer stop request, or when destroyed.
    SweepWorker(LocalNetwork network, std::vector<InetAddress> addresses,
                Clock::time_point deadline, std::stop_token outer);

    const LocalNetwork& network() const { return network_; }
    // Readable when there is news; TakeAnswers clears it.
    int Descriptor() const { return news_.Get(); }
    // Every address with a link address, since the last call.
    std::vector<Neighbour> TakeAnswers();
    // Ended with every address answered or found silent.
    bool Complete() const { return complete_; }

private:
    void Run(std::stop_token stop, std::vector<InetAddress> addresses, Clock::time_point deadline);
    void Tell();

    LocalNetwork network_;
    FileDescriptor news_;
    std::mutex mutex_;
    std::vector<Neighbour> answers_;
    std::atomic<bool> complete_ = false;
    std::jthread thread_;  // last: stopped and joined before what its thread uses goes
};

}  // namespace rousebeam::net
