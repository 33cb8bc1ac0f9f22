#pragma once

// The verdict on one machine from what its check has seen so far: a pure function, so that every
// case is tested from a table. A verdict that is final ends the machine's check; at the end
// (deadline or stop request) every verdict is taken as it stands.

#include <cstdint>
#include <optional>
#include <vector>

#include "net/InetAddress.h"
#include "net/MachineStatus.h"

namespace rousebeam::net {

// Where the machine is, as far as this machine can tell before asking it anything.
enum class Placement {
    kOnLink,        // on a local network: its link answers address resolution
    kBehindRouter,  // a host address on another network
    kBroadcastBehindRouter,
    kNoRoute,
    kInterfaceDown,
    kNetworkTooLarge,
    kMulticast,  // an IPv6 multicast Subnet
    kBadMac,
    kNameNotResolved,
    kNameTimedOut,
};

// What the probes of one address of the machine have seen.
struct ProbeSeen {
    enum class State {
        kPending,       // no answer and no failure yet
        kAnswered,      // an answer from the address (evidence says which)
        kFailed,        // address resolution failed, or a router said it cannot reach it
        kOtherMachine,  // answered, but with another MAC than the machine's
    };
    InetAddress address;
    State state = State::kPending;
    StatusEvidence evidence = StatusEvidence::kNone;
    std::optional<std::uint16_t> neighbourState;  // the entry's NUD_* bits, if any
};

struct StatusFacts {
    Placement placement = Placement::kOnLink;
    std::vector<ProbeSeen> probes;
    // On a link whose address for it is not known for sure: a sweep of the network looks for
    // its MAC, and down needs that sweep complete.
    bool needsSweep = false;
    bool sweepComplete = false;
    // Behind a router: the time for an answer has passed.
    bool answerTimeOver = false;
    bool ended = false;  // the deadline or the stop request came
    bool stopped = false;
};

struct StatusVerdict {
    MachineState state = MachineState::kUnknown;
    StatusEvidence evidence = StatusEvidence::kNone;
    StatusReason reason = StatusReason::kNone;
    std::optional<InetAddress> address;
    std::optional<std::uint16_t> neighbourState;
    bool final = false;
};

StatusVerdict DecideStatus(const StatusFacts& facts);

}  // namespace rousebeam::net
