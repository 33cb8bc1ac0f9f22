#pragma once

#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wake/HostAddress.h"

namespace rousebeam::net {

// An IPv4 or IPv6 address; IPv4 uses the first four bytes. scope is the interface index of an
// IPv6 link-local or multicast address, 0 for none.
struct InetAddress {
    int family = 0;  // AF_INET or AF_INET6
    std::array<std::uint8_t, 16> bytes{};
    unsigned scope = 0;

    static InetAddress FromIpv4(const Ipv4Address& address);
    Ipv4Address Ipv4() const;
    std::size_t Size() const;
    bool IsIpv4() const;

    friend bool operator==(const InetAddress&, const InetAddress&) = default;
    friend auto operator<=>(const InetAddress&, const InetAddress&) = default;
};

// An address and port as the socket calls take them.
struct InetSocketAddress {
    sockaddr_storage storage{};
    socklen_t size = 0;

    const sockaddr& Get() const { return reinterpret_cast<const sockaddr&>(storage); }
};
InetSocketAddress ToSocketAddress(const InetAddress& address, std::uint16_t port);
// The address and scope of an IPv4 or IPv6 socket address; nullopt for another family.
std::optional<InetAddress> FromSocketAddress(const sockaddr& address);

// An IPv6 address that means something on one link only (fe80::/10), so needs a scope.
bool IsLinkLocal(const InetAddress& address);
// The address as error queues and neighbour entries are compared: without its scope.
InetAddress WithoutScope(InetAddress address);

// "192.0.2.9" or "2001:db8::5" (with "%scope" when it has one).
std::string AddressText(const InetAddress& address);

// A numeric address only: dotted IPv4 as the wake reads it, or IPv6 as inet_pton reads it with
// an optional "%interface" or "%index". Never asks a resolver.
std::optional<InetAddress> ParseNumericAddress(std::string_view text);

// The network part: the first prefixLength bits kept, the rest cleared.
InetAddress NetworkOf(const InetAddress& address, unsigned prefixLength);
// The IPv4 directed broadcast of that network: every host bit set.
InetAddress DirectedBroadcast(const InetAddress& address, unsigned prefixLength);
bool OnNetwork(const InetAddress& address, const InetAddress& network, unsigned prefixLength);

// An IPv4 network written "A.B.C.D/N" (host bits may be set); nullopt when it is not one.
struct Ipv4Network {
    InetAddress network;
    unsigned prefixLength = 0;
};
std::optional<Ipv4Network> ParseIpv4Network(std::string_view text);
// "192.0.2.0/24": host bits cleared.
std::string NetworkText(const Ipv4Network& network);

}  // namespace rousebeam::net
