#pragma once

// The kernel's neighbour notifications (RTNLGRP_NEIGH), as `ip monitor neigh` receives them:
// whoever waits for address resolution is woken by the change itself rather than by polling
// the table. Wait also watches other descriptors (a socket waiting for room, say), so one
// thread waits for all it needs, and ends at once when its stop request comes.

#include <poll.h>

#include <functional>
#include <span>
#include <stop_token>

#include "common/FileDescriptor.h"
#include "net/Clock.h"
#include "net/NetworkState.h"

namespace rousebeam::net {

struct NeighbourChange {
    Neighbour entry;
    bool removed = false;  // the kernel deleted the entry
};

class NeighbourWatch {
public:
    enum class Woken {
        kReady,  // changes were handed over, or one of the other descriptors is ready
        kLost,   // the kernel dropped changes: read the whole table again
        kTimedOut,
        kStopped,
    };

    // Subscribes at once, so that no change after the constructor is missed. family: AF_INET,
    // AF_INET6 or AF_UNSPEC. Throws ENetworkStateError.
    explicit NeighbourWatch(int family);

    // Waits until changes come, one of others is ready (revents set), until, or the stop
    // request; hands each change that came to each.
    Woken Wait(Clock::time_point until, const std::stop_token& stop,
               const std::function<void(const NeighbourChange&)>& each,
               std::span<pollfd> others = {});

private:
    int family_;
    NetlinkSocket socket_;
};

}  // namespace rousebeam::net
