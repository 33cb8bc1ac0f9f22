#pragma once

// What `--verbose` and the window tell of one wake. Before sending: where the datagram goes,
// as the kernel routes it now, and the warnings that follow from it, each with what would reach
// the machine instead. After sending: WatchDelivery follows the next hop's neighbour entry for
// a short bounded time, so the report says what happened rather than guessing: the datagram
// left for a MAC, or the kernel dropped it because nobody answered address resolution.

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "net/Clock.h"
#include "net/Destination.h"
#include "net/NetworkState.h"

namespace rousebeam::net {

// A wake that would reach the machine where the one sent may not.
struct WakeSuggestion {
    enum class Kind {
        kDirectedBroadcast,  // address: the directed broadcast of the network on interfaceName
        kInterface,          // the same wake with --interface interfaceName
        kAllNodes,           // ff02::1 with --interface interfaceName
    };
    Kind kind = Kind::kDirectedBroadcast;
    std::optional<InetAddress> address;
    std::string interfaceName;
};

struct WakeWarning {
    enum class Kind {
        // 255.255.255.255 leaves by interfaceName only, while other networks can broadcast.
        kLimitedBroadcastOneOfSeveral,
        // The address is behind the router gateway, which must forward the wake.
        kBehindRouter,
    };
    Kind kind = Kind::kBehindRouter;
    InetAddress address;
    std::string interfaceName;
    std::optional<InetAddress> gateway;
    std::vector<WakeSuggestion> suggestions;
};

struct WakeReport {
    Destination where;
    std::vector<WakeWarning> warnings;
};

// interfaceIndex non-zero: as the wake sent out of that interface goes.
WakeReport ReportWake(NetworkState& state, const InetAddress& address, unsigned interfaceIndex);

struct Delivery {
    enum class Kind {
        kLeft,        // the kernel had the next hop's MAC: the datagram left for it
        kDropped,     // nobody answered address resolution for the next hop: dropped
        kNotWatched,  // a broadcast or multicast, which needs no answer, or this machine
        kUndecided,   // still resolving when the watch ended
    };
    Kind kind = Kind::kNotWatched;
    InetAddress nextHop;  // the destination on its network, else the gateway
    std::string interfaceName;
    std::optional<MacAddress> mac;            // kLeft
    std::vector<WakeSuggestion> suggestions;  // kDropped: what would reach it
};

// The watch's decision from the next hop's entry: left when it holds a link address the
// kernel sends to at once, dropped when its resolution failed after the send, else undecided.
Delivery::Kind DeliveryKindOf(const std::optional<Neighbour>& entry, bool failedSinceSend);

// How long the watch waits at most: the kernel's address resolution gives up after three tries
// a second apart (mcast_solicit, retrans_time), and a loaded machine may be late.
inline constexpr std::chrono::milliseconds kDeliveryWatchTime{4000};

// Subscribes to the next hop's neighbour notifications, calls send, then watches until the
// kernel decides the next hop, the deadline (at most kDeliveryWatchTime on), or the stop
// request. send may throw; the exception passes.
Delivery WatchDelivery(NetworkState& state, const Destination& where,
                       const std::function<void()>& send, Clock::time_point deadline,
                       std::stop_token stop);

}  // namespace rousebeam::net
