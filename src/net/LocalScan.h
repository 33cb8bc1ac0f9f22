#pragma once

// A scan of local IPv4 networks, as `rousebeam-wake --scan` prints it and the window lists it:
// each network's addresses are swept (see Sweep.h), every host that answers is handed to the
// caller as it comes, and the result tells what could not be asked and why, so that a partial
// answer never passes for a complete one.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "net/Clock.h"
#include "net/LocalNetworks.h"
#include "net/NetworkState.h"

namespace rousebeam::net {

struct FoundHost {
    InetAddress address;
    MacAddress mac{};
    LocalNetwork network;  // on which it answered, with its interface
};

struct ScanProgress {
    std::size_t asked = 0;    // addresses sent to so far
    std::size_t decided = 0;  // addresses answered or found silent
    std::size_t total = 0;    // addresses of every network swept
};

// Why a network, or a part of it, was not asked.
enum class NotAskedReason {
    kNoLocalNetwork,  // no interface has an IPv4 network (network is then nullopt)
    kInterfaceDown,   // its interface is down or has no carrier
    kTooLarge,        // more than kMostAddressesSwept addresses
    kTableFull,       // the kernel's neighbour table had no room before the deadline
    kTimedOut,        // not decided by the deadline: not sent, or the kernel still resolving
    kStopped,         // the stop request came
};

struct NotAsked {
    NotAskedReason reason = NotAskedReason::kTimedOut;
    std::optional<LocalNetwork> network;
    std::size_t addresses = 0;                // how many of its addresses
    std::optional<InetAddress> firstAddress;  // the first of them, in address order
};

struct ScanResult {
    std::vector<FoundHost> hosts;  // in address order, each network in turn
    std::vector<NotAsked> notAsked;
    bool Complete() const { return notAsked.empty(); }
};

struct ScanCallbacks {
    std::function<void(const FoundHost&)> found;        // as each host answers
    std::function<void(const ScanProgress&)> progress;  // now and then, and at the end
};

// Sweeps the networks (one sweep per interface) until every address is answered or silent, the
// deadline, or the stop request. Throws ENetworkStateError when the kernel will not answer.
ScanResult ScanLocalNetworks(NetworkState& state, const std::vector<LocalNetwork>& networks,
                             Clock::time_point deadline, std::stop_token stop,
                             const ScanCallbacks& callbacks = {});

}  // namespace rousebeam::net
