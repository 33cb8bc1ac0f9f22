#pragma once

// A sweep makes the kernel resolve the link address of each of many addresses by sending each
// an empty UDP datagram to a closed port (33434), which any user may do, and learns the answers
// from the kernel's neighbour notifications; an ICMP port unreachable from an address whose
// entry is old (STALE) answers for it too, since the datagram went to that entry's MAC. The
// pace follows how many addresses the kernel is still resolving, within the room its neighbour
// table has (gc_thresh3, shared by every program and namespace); a datagram the socket cannot
// take now waits for room rather than being lost. Each address ends answered, silent (the
// kernel's resolution failed), undecided (still resolving at the end) or not sent.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "net/Clock.h"
#include "net/NetworkState.h"
#include "net/SweepDecision.h"

namespace rousebeam::net {

struct SweepSettings {
    Evidence evidence = Evidence::kReachable;
    // At most this many addresses resolving at once, fewer when the table has less room.
    std::size_t mostUnresolved = 1024;
    // An address without a link address counts as silent once the kernel's second try went
    // unanswered (retrans_time after the first, and a fifth of it besides), as scanners try
    // twice; else only once the kernel's resolution failed, after its third. Either way the
    // kernel's entries pace the sweep, and an answer that comes while it goes on still counts.
    bool silentAfterSecondTry = false;
    // Told of each answer as it comes.
    std::function<void(const Neighbour&)> answered;
    // Told now and then: addresses sent to, and decided.
    std::function<void(std::size_t sent, std::size_t decided)> progress;
    std::stop_token stop;
};

struct SweepResult {
    enum class Outcome { kAnswered, kSilent, kUndecided, kNotSent };
    InetAddress address;
    Outcome outcome = Outcome::kNotSent;
    std::optional<Neighbour> entry;  // the kernel's entry when it was decided, if any
};

// Stops as soon as every address is decided, at the deadline or at the stop request. Results
// in the given order. Throws ENetworkStateError when the kernel will not answer.
std::vector<SweepResult> Sweep(NetworkState& state, unsigned interfaceIndex,
                               const std::vector<InetAddress>& addresses,
                               Clock::time_point deadline, const SweepSettings& settings);

// Room the kernel's neighbour table of that family still has for new entries, leaving a margin
// for the rest of the machine.
std::size_t NeighbourTableRoom(const NeighbourTable& table);

}  // namespace rousebeam::net
