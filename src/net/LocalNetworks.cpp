/*
 * Reads the IPv4 networks of this machine's interfaces from NetworkState into LocalNetwork
 * entries, and counts and lists their host addresses. NetworkHolding is built on LocalNetworks.
 * OwnAddresses and AddressesToSweep together give the addresses a sweep should ask.
 * PartAroundOwnAddress narrows a network too large to sweep whole.
 */
#include "net/LocalNetworks.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>
#include <tuple>

namespace rousebeam::net {

bool operator<(const LocalNetwork& a, const LocalNetwork& b) {
    // Compares the same three fields as operator==. Name, own address and interface state do not
    // count.
    return std::tie(a.interfaceIndex, a.base, a.prefixLength) <
           std::tie(b.interfaceIndex, b.base, b.prefixLength);
}

std::uint64_t HostCount(unsigned prefixLength) {
    // Takes prefix lengths 0 to 32, and the 64-bit shift keeps /0 in range. /24 gives 256−2 = 254,
    // /31 gives 2 and /32 gives 1.
    const std::uint64_t size = std::uint64_t{1} << (32 - prefixLength);
    return prefixLength <= 30 ? size - 2 : size;
}

std::vector<InetAddress> HostAddresses(const InetAddress& base, unsigned prefixLength) {
    // Counted as the big-endian number an address is, from the first host.
    const std::uint32_t first =
        ntohl(std::bit_cast<std::uint32_t>(base.Ipv4())) + (prefixLength <= 30 ? 1 : 0);
    // The vector has HostCount entries. PlanSweeps asks for a whole network only after checking
    // that count against kMostAddressesSwept, and otherwise asks for at most a /30.
    std::vector<InetAddress> addresses(HostCount(prefixLength));
    for (std::uint32_t i = 0; i < addresses.size(); ++i) {
        addresses[i] = InetAddress::FromIpv4(std::bit_cast<Ipv4Address>(htonl(first + i)));
    }
    return addresses;
}

std::optional<Link> FindLinkNamed(NetworkState& state, std::string_view name) {
    std::vector<Link> links = state.Links();
    const auto found = std::ranges::find(links, name, &Link::name);
    // The links are a local copy, so the match can be moved out.
    return found != links.end() ? std::optional(std::move(*found)) : std::nullopt;
}

std::vector<LocalNetwork> LocalNetworks(NetworkState& state, const std::optional<Link>& chosen) {
    std::vector<LocalNetwork> networks;
    const std::vector<InterfaceAddress> addresses = state.Addresses(AF_INET);
    for (const Link& link : state.Links()) {
        // With a chosen link, only its index counts, whatever its flags. Without one, links that
        // can broadcast and are not loopback count, up or not.
        if (chosen ? link.index != chosen->index : (!link.broadcast || link.loopback)) {
            continue;
        }
        for (const InterfaceAddress& entry : addresses) {
            if (entry.interfaceIndex == link.index) {
                // interfaceUp needs both the administrative up flag and a carrier.
                networks.push_back({link.index, link.name,
                                    NetworkOf(entry.address, entry.prefixLength),
                                    entry.prefixLength, entry.address, link.up && link.carrier});
            }
        }
    }
    return networks;
}

std::optional<LocalNetwork> NetworkHolding(NetworkState& state, const InetAddress& address,
                                           unsigned mostPrefixLength,
                                           const std::optional<Link>& chosen) {
    std::optional<LocalNetwork> best;
    for (LocalNetwork& network : LocalNetworks(state, chosen)) {
        // Skips networks narrower than the cap and those no narrower than the best so far. Ties
        // keep the first found. With a cap of 24, a /28 is passed over.
        if (network.prefixLength > mostPrefixLength ||
            !OnNetwork(address, network.base, network.prefixLength) ||
            (best && best->prefixLength >= network.prefixLength)) {
            continue;
        }
        best = std::move(network);
    }
    return best;
}

std::set<InetAddress> OwnAddresses(NetworkState& state) {
    std::set<InetAddress> own;
    for (const InterfaceAddress& entry : state.Addresses(AF_INET)) {
        own.insert(entry.address);
    }
    return own;
}

std::vector<InetAddress> AddressesToSweep(const LocalNetwork& network,
                                          const std::set<InetAddress>& own) {
    std::vector<InetAddress> addresses = HostAddresses(network.base, network.prefixLength);
    // Removes an address held on any of this machine's interfaces, not only on this network's
    // interface.
    std::erase_if(addresses, [&](const InetAddress& address) { return own.contains(address); });
    return addresses;
}

LocalNetwork PartAroundOwnAddress(const LocalNetwork& network) {
    LocalNetwork part = network;
    part.prefixLength = std::max(network.prefixLength, 22U);
    part.base = NetworkOf(network.own, part.prefixLength);
    return part;
}

}  // namespace rousebeam::net
