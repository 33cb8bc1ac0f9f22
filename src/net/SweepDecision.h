#pragma once

// What one address of a sweep has shown so far, and the verdict that follows: a pure function
// of the facts, so that every case is tested from a table.

#include <optional>

#include "net/NetworkState.h"

namespace rousebeam::net {

// Which neighbour entries count as an answer.
enum class Evidence {
    kAnyValid,   // any link address the kernel still uses: enough to learn a MAC
    kReachable,  // the kernel holds it confirmed (REACHABLE, PERMANENT, NOARP)
};

struct AddressFacts {
    bool sent = false;               // a datagram to it has left our socket
    std::optional<Neighbour> entry;  // the kernel's entry as last seen
    bool changedSinceSent = false;   // entry was seen changing after the send
    bool removedSinceSent = false;   // the kernel deleted the entry after the send
    bool answerTimePassed = false;   // the sweep's time for an answer has passed
    bool heardFrom = false;          // an ICMP error came back from the address itself
};

enum class AddressVerdict {
    kAnswered,  // the entry holds a link address that is evidence enough
    kSilent,    // the kernel's address resolution failed after our send, or the time passed
    kPending,   // the kernel is still resolving, or our datagram has not left yet
};

AddressVerdict DecideAddress(const AddressFacts& facts, Evidence evidence);

}  // namespace rousebeam::net
