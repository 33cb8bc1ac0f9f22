#pragma once

// The IPv4 networks of this machine's interfaces, and the arithmetic over them that a scan and
// a status check share: which networks there are, which addresses each holds, which one holds
// an address. Everything is asked afresh of the kernel through the caller's NetworkState.

#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "net/NetworkState.h"

namespace rousebeam::net {

// A sweep sends to every address of a network, so a larger one must be asked for in parts.
inline constexpr std::uint64_t kMostAddressesSwept = 1024;

// One IPv4 network on one interface.
struct LocalNetwork {
    unsigned interfaceIndex = 0;
    std::string interfaceName;
    InetAddress base;  // the network address: host bits clear
    unsigned prefixLength = 0;
    InetAddress own;          // this machine's address on it
    bool interfaceUp = true;  // administratively up, with a carrier

    friend bool operator==(const LocalNetwork& a, const LocalNetwork& b) {
        return a.interfaceIndex == b.interfaceIndex && a.base == b.base &&
               a.prefixLength == b.prefixLength;
    }
    friend bool operator<(const LocalNetwork& a, const LocalNetwork& b);
};

// Host addresses of a network of that prefix length: without the network and broadcast
// addresses, except on a /31 or /32.
std::uint64_t HostCount(unsigned prefixLength);
std::vector<InetAddress> HostAddresses(const InetAddress& base, unsigned prefixLength);

// The link of that name; nullopt when there is none.
std::optional<Link> FindLinkNamed(NetworkState& state, std::string_view name);

// The IPv4 networks of the chosen link, or without one of every link that can broadcast and is
// not loopback, up or not (a network whose interface is down is one a scan could not ask).
std::vector<LocalNetwork> LocalNetworks(NetworkState& state, const std::optional<Link>& chosen);

// The narrowest local network, of the chosen link if any, that holds the address and is not
// narrower than mostPrefixLength.
std::optional<LocalNetwork> NetworkHolding(NetworkState& state, const InetAddress& address,
                                           unsigned mostPrefixLength,
                                           const std::optional<Link>& chosen);

// Every IPv4 address of this machine.
std::set<InetAddress> OwnAddresses(NetworkState& state);

// The host addresses of the network other than this machine's own.
std::vector<InetAddress> AddressesToSweep(const LocalNetwork& network,
                                          const std::set<InetAddress>& own);

// The /22 around this machine's own address: the part of a larger network a user most likely
// means.
LocalNetwork PartAroundOwnAddress(const LocalNetwork& network);

}  // namespace rousebeam::net
