#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/NetworkState.h"

namespace rousebeam::net {

// Where a datagram to one address goes, as the kernel routes it now.
struct Destination {
    enum class Kind {
        kLimitedBroadcast,   // 255.255.255.255
        kDirectedBroadcast,  // every host of the interface's network
        kSingleHost,         // one host on the interface's network
        kBehindRouter,       // on another network: a router must forward it
        kThisMachine,        // an address of this machine
        kMulticast,          // an IPv6 multicast group
        kUnreachable,        // no route
    };
    Kind kind = Kind::kUnreachable;
    InetAddress address;
    unsigned interfaceIndex = 0;
    std::string interfaceName;
    std::optional<InetAddress> source;
    std::optional<InterfaceAddress> network;  // the interface's network it is on, if any
    std::optional<InetAddress> gateway;
};

// interfaceIndex non-zero: as a datagram sent out of that interface goes.
Destination Describe(NetworkState& state, const InetAddress& address, unsigned interfaceIndex);

// The up interfaces that can broadcast over IPv4, each with its first IPv4 network.
struct BroadcastNetwork {
    Link link;
    InterfaceAddress network;
};
std::vector<BroadcastNetwork> BroadcastNetworks(NetworkState& state);

// The directed broadcast of an interface network: as the interface has it set, else computed.
InetAddress BroadcastOf(const InterfaceAddress& network);

}  // namespace rousebeam::net
