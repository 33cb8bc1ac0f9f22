/*
 * Lets one thread sleep until the kernel reports a neighbour change, one of the caller's
 * descriptors is ready, a deadline passes or a stop is requested. Each Wait call builds one poll
 * set: the netlink socket subscribed to neighbour notifications, a fresh eventfd that the stop
 * callback writes, then the caller's descriptors. It loops over poll, copies revents back to the
 * caller, and turns pending notifications into NeighbourChange values through ParseNeighbour.
 */
#include "net/NeighbourWatch.h"

#include <linux/rtnetlink.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace rousebeam::net {
namespace {

// Room for the notifications of a whole sweep between two reads; the kernel caps it at
// rmem_max for a user, and a drop is then noticed and mended by reading the table again.
constexpr int kReceiveBuffer = 4 << 20;

}  // namespace

NeighbourWatch::NeighbourWatch(int family)
    : family_(family), socket_(NetlinkSocket::Open(RTMGRP_NEIGH)) {
    ::setsockopt(socket_.Descriptor(), SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer,
                 sizeof kReceiveBuffer);
}

NeighbourWatch::Woken NeighbourWatch::Wait(Clock::time_point until, const std::stop_token& stop,
                                           const std::function<void(const NeighbourChange&)>& each,
                                           std::span<pollfd> others) {
    // The stop request, as a descriptor poll can watch with the others.
    FileDescriptor stopEvent(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    // std::stop_callback runs this at once if stop was already requested, otherwise on the
    // requesting thread, and the write makes the eventfd readable so poll returns.
    std::stop_callback onStop(stop, [&stopEvent] {
        const std::uint64_t one = 1;
        (void)!::write(stopEvent.Get(), &one, sizeof one);
    });
    std::vector<pollfd> watched{{socket_.Descriptor(), POLLIN, 0}, {stopEvent.Get(), POLLIN, 0}};
    watched.insert(watched.end(), others.begin(), others.end());
    for (;;) {
        if (stop.stop_requested()) {
            return Woken::kStopped;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        // Rounded up so a sub-millisecond remainder does not become a zero timeout and a busy
        // loop; capped at 60 s, so a longer wait returns 0 early and simply polls again.
        const int timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, 60000));
        for (pollfd& one : watched) {
            one.revents = 0;
        }
        const int ready = ::poll(watched.data(), watched.size(), timeout);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            throw ENetworkStateError(std::string("cannot wait for the network: ") +
                                     std::strerror(errno));
        }
        if (stop.stop_requested()) {
            return Woken::kStopped;
        }
        // The caller's entries follow the two fixed ones, so their revents are handed back in
        // order.
        std::copy(watched.begin() + 2, watched.end(), others.begin());
        if (ready == 0) {
            if (Clock::now() >= until) {
                return Woken::kTimedOut;
            }
            continue;
        }
        if ((watched[0].revents & POLLIN) == 0) {
            return Woken::kReady;
        }
        const bool whole = socket_.ReadNotifications([&](const nlmsghdr& message) {
            if (std::optional<Neighbour> entry = ParseNeighbour(message, family_)) {
                each({std::move(*entry), message.nlmsg_type == RTM_DELNEIGH});
            }
        });
        // When false, some changes may still have been handed to each before the drop was noticed.
        return whole ? Woken::kReady : Woken::kLost;
    }
}

}  // namespace rousebeam::net
