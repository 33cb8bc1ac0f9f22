#pragma once

// Whether saved machines are up, on fresh evidence at every call and without privileges.
// Each machine's address comes from the neighbour table (an entry that ties its MAC to an
// address, even an old one), from its Subnet when that is a host, or from a sweep of its local
// network; then that address is probed and any answer from it counts: a fresh neighbour
// confirmation, an ICMP port unreachable for a UDP datagram to a closed port, an ICMP echo reply
// (where the system allows unprivileged ping sockets), or a TCP answer on a named port.
// Names are resolved side by side, so one that does not resolve spoils only its own machine.
// The decision of each machine is DecideStatus, a pure function of what was seen.

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "net/Clock.h"
#include "net/LocalNetworks.h"
#include "net/NetworkState.h"

namespace rousebeam::net {

// A machine as the list holds it, its texts as the user sees them (the window's fields).
struct MachineToCheck {
    std::string name;
    std::string macText;
    std::string subnetText;
};

enum class MachineState { kUp, kDown, kUnknown };

// What proved a machine up.
enum class StatusEvidence {
    kNone,
    kNeighbourConfirmed,  // it answered address resolution during the check
    kPortUnreachable,     // ICMP port unreachable for a UDP datagram to a closed port
    kEchoReply,           // ICMP echo reply
    kTcpAnswer,           // SYN-ACK or RST on the named TCP port
};

// Why a machine is down or unknown.
enum class StatusReason {
    kNone,
    kNoAnswerOnLink,         // down: address resolution failed on its network
    kNoAnswerBehindRouter,   // down: nothing answered from behind the router in the time
    kBroadcastBehindRouter,  // unknown: its Subnet is a broadcast on another network
    kOffLocalNetworks,       // unknown: its Subnet is on no local network and no route knows it
    kNoRoute,                // unknown: no route to its Subnet
    kNameNotResolved,        // unknown: resolverMessage says why
    kNameTimedOut,           // unknown: the name did not resolve by the deadline
    kBadMac,                 // unknown: its MAC cannot be read
    kIpv6Broadcast,          // unknown: an IPv6 multicast Subnet, whose hosts are not swept
    kInterfaceDown,          // unknown: the interface of its network is down
    kNetworkTooLarge,        // unknown: its network has more than kMostAddressesSwept addresses
    kNotAsked,               // unknown: the deadline or the table's limit came before its turn
    kUndecided,              // unknown: asked, but neither answered nor failed by the deadline
    kStopped,                // unknown: the stop request came
};

struct MachineStatus {
    std::string name;
    MachineState state = MachineState::kUnknown;
    StatusEvidence evidence = StatusEvidence::kNone;
    StatusReason reason = StatusReason::kNone;
    std::string resolverMessage;             // kNameNotResolved: the resolver's own words
    std::optional<InetAddress> address;      // the address probed, or that answered
    std::string interfaceName;               // where it answered, or where it was asked
    std::optional<InetAddress> gateway;      // the router, for a machine behind one
    std::optional<std::string> networkText;  // "192.0.2.0/24": its local network, if any
    std::optional<std::chrono::milliseconds> answeredAgo;  // kUp: how long ago, at the end
    std::optional<std::uint16_t> neighbourState;           // kUndecided: the entry's NUD_* bits
};

struct StatusSettings {
    unsigned interfaceIndex = 0;           // non-zero: only the networks of that interface
    std::optional<std::uint16_t> tcpPort;  // a port to ask by TCP as well
};

// The status of each machine, in the given order. Returns by the deadline or at the stop
// request, leaving what was not decided unknown. Throws ENetworkStateError when the kernel will
// not answer.
std::vector<MachineStatus> CheckStatus(NetworkState& state,
                                       const std::vector<MachineToCheck>& machines,
                                       Clock::time_point deadline, std::stop_token stop,
                                       const StatusSettings& settings = {});

}  // namespace rousebeam::net
