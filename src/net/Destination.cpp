/*
 * Works out where a datagram to one address goes by joining the kernel's route with the interface
 * addresses that NetworkState reports, and lists the IPv4 networks that can take a broadcast.
 * Describe asks RouteTo first, then Addresses for the address's family, and looks up the link name
 * last. The interface index it settles on decides which network and which name it reports.
 * BroadcastOf is shared by Describe and by anyone choosing a directed broadcast address.
 */
#include "net/Destination.h"

#include <sys/socket.h>

#include <algorithm>

namespace rousebeam::net {
namespace {

const InterfaceAddress* NetworkHolding(const std::vector<InterfaceAddress>& addresses,
                                       const InetAddress& address, unsigned interfaceIndex) {
    const InterfaceAddress* best = nullptr;
    for (const InterfaceAddress& entry : addresses) {
        if (entry.interfaceIndex == interfaceIndex &&
            OnNetwork(address, entry.address, entry.prefixLength) &&
            (best == nullptr || entry.prefixLength > best->prefixLength)) {
            best = &entry;
        }
    }
    return best;
}

}  // namespace

InetAddress BroadcastOf(const InterfaceAddress& network) {
    if (network.broadcast && network.broadcast->bytes != InetAddress{}.bytes) {
        return *network.broadcast;
    }
    return DirectedBroadcast(network.address, network.prefixLength);
}

Destination Describe(NetworkState& state, const InetAddress& address, unsigned interfaceIndex) {
    Destination destination;
    destination.address = address;
    const Route route = state.RouteTo(address, interfaceIndex);
    // A route without an interface falls back to the one the caller asked for.
    destination.interfaceIndex = route.interfaceIndex != 0 ? route.interfaceIndex : interfaceIndex;
    destination.source = route.source;
    const std::vector<InterfaceAddress> addresses = state.Addresses(address.family);
    // A local route takes its network and interface from the entry equal to the address, ignoring
    // scope. It keeps the route's values when no entry matches.
    if (route.kind == Route::Kind::kLocal) {
        destination.kind = Destination::Kind::kThisMachine;
        const auto own = std::ranges::find_if(addresses, [&](const InterfaceAddress& entry) {
            return WithoutScope(entry.address) == WithoutScope(address);
        });
        if (own != addresses.end()) {
            destination.interfaceIndex = own->interfaceIndex;
            destination.network = *own;
        }
    } else if (route.kind != Route::Kind::kUnreachable) {
        if (const InterfaceAddress* network =
                NetworkHolding(addresses, address, destination.interfaceIndex)) {
            destination.network = *network;
        }
        // The order of these tests decides ties: limited broadcast and multicast come before a
        // gateway. A gateway clears the network, because the address is not on the interface's own
        // network.
        if (address.family == AF_INET && address.Ipv4() == Ipv4Address{255, 255, 255, 255}) {
            destination.kind = Destination::Kind::kLimitedBroadcast;
        } else if (address.family == AF_INET6 && address.bytes[0] == 0xFF) {
            destination.kind = Destination::Kind::kMulticast;
        } else if (route.gateway) {
            destination.kind = Destination::Kind::kBehindRouter;
            destination.gateway = route.gateway;
            destination.network.reset();
        } else if (route.kind == Route::Kind::kBroadcast ||
                   (destination.network && address.family == AF_INET &&
                    BroadcastOf(*destination.network) == address)) {
            destination.kind = Destination::Kind::kDirectedBroadcast;
        } else {
            destination.kind = Destination::Kind::kSingleHost;
        }
    }
    // The name stays empty when the index is 0 or no link has it.
    const auto link =
        destination.interfaceIndex != 0 ? state.FindLink(destination.interfaceIndex) : std::nullopt;
    destination.interfaceName = link ? link->name : std::string();
    return destination;
}

std::vector<BroadcastNetwork> BroadcastNetworks(NetworkState& state) {
    std::vector<BroadcastNetwork> networks;
    const std::vector<InterfaceAddress> addresses = state.Addresses(AF_INET);
    for (const Link& link : state.Links()) {
        if (!link.up || !link.broadcast || link.loopback) {
            continue;
        }
        // Only the first IPv4 entry of each link is paired with it. Later addresses on the same
        // link are passed over, and links without an IPv4 address are skipped.
        const auto first =
            std::ranges::find(addresses, link.index, &InterfaceAddress::interfaceIndex);
        if (first != addresses.end()) {
            networks.push_back({link, *first});
        }
    }
    return networks;
}

}  // namespace rousebeam::net
