/*
 * Converts InetAddress to and from socket addresses and text, and does prefix arithmetic on it. An
 * IPv4 address fills only the first four of the sixteen bytes and leaves the rest zero, so the
 * defaulted comparisons treat all addresses alike. WithHostBits underlies NetworkOf,
 * DirectedBroadcast and OnNetwork, and each of them drops the scope.
 */
#include "net/InetAddress.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace rousebeam::net {

InetAddress InetAddress::FromIpv4(const Ipv4Address& address) {
    InetAddress inet;
    inet.family = AF_INET;
    // Only four bytes are written and the other twelve stay zero, so equal IPv4 addresses compare
    // equal byte for byte.
    std::copy(address.begin(), address.end(), inet.bytes.begin());
    return inet;
}

Ipv4Address InetAddress::Ipv4() const {
    Ipv4Address address{};
    std::copy_n(bytes.begin(), address.size(), address.begin());
    return address;
}

std::size_t InetAddress::Size() const {
    // Any family other than AF_INET counts as 16 bytes, including the 0 of a default address.
    return family == AF_INET ? 4 : 16;
}

bool InetAddress::IsIpv4() const {
    return family == AF_INET;
}

InetSocketAddress ToSocketAddress(const InetAddress& address, std::uint16_t port) {
    InetSocketAddress result;
    if (address.family == AF_INET) {
        const sockaddr_in ipv4 = SocketAddress(address.Ipv4(), port);
        std::memcpy(&result.storage, &ipv4, sizeof ipv4);
        result.size = sizeof ipv4;
    } else {
        sockaddr_in6 ipv6{};
        ipv6.sin6_family = AF_INET6;
        ipv6.sin6_port = htons(port);
        std::memcpy(&ipv6.sin6_addr, address.bytes.data(), 16);
        // The scope becomes sin6_scope_id, which picks the link for a link-local or multicast
        // destination.
        ipv6.sin6_scope_id = address.scope;
        std::memcpy(&result.storage, &ipv6, sizeof ipv6);
        result.size = sizeof ipv6;
    }
    return result;
}

std::optional<InetAddress> FromSocketAddress(const sockaddr& address) {
    InetAddress inet;
    inet.family = address.sa_family;
    if (address.sa_family == AF_INET) {
        sockaddr_in ipv4{};
        // Copies a whole sockaddr_in or sockaddr_in6 from the reference, so the storage behind it
        // must hold that many bytes.
        std::memcpy(&ipv4, &address, sizeof ipv4);
        std::memcpy(inet.bytes.data(), &ipv4.sin_addr, 4);
    } else if (address.sa_family == AF_INET6) {
        sockaddr_in6 ipv6{};
        std::memcpy(&ipv6, &address, sizeof ipv6);
        std::memcpy(inet.bytes.data(), &ipv6.sin6_addr, 16);
        inet.scope = ipv6.sin6_scope_id;
    } else {
        return std::nullopt;
    }
    return inet;
}

bool IsLinkLocal(const InetAddress& address) {
    // fe80::/10 means a first byte of 0xFE and the top two bits of the second byte 10, which
    // covers fe80 through febf.
    return address.family == AF_INET6 && address.bytes[0] == 0xFE &&
           (address.bytes[1] & 0xC0) == 0x80;
}

InetAddress WithoutScope(InetAddress address) {
    address.scope = 0;
    return address;
}

std::string AddressText(const InetAddress& address) {
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(address.family, address.bytes.data(), text, sizeof text);
    std::string shown = text;
    if (address.family == AF_INET6 && address.scope != 0) {
        char name[IF_NAMESIZE] = {};
        shown += '%';
        // Shows the interface name when the index resolves and the number otherwise, as in
        // fe80::1%eth0 or fe80::1%7.
        shown += ::if_indextoname(address.scope, name) != nullptr ? std::string(name)
                                                                  : std::to_string(address.scope);
    }
    return shown;
}

std::optional<InetAddress> ParseNumericAddress(std::string_view text) {
    // Dotted IPv4 is tried first. After that, text without a colon cannot be IPv6.
    if (const auto dotted = ParseDottedAddress(text)) {
        return InetAddress::FromIpv4(*dotted);
    }
    if (text.find(':') == std::string_view::npos || text.size() > 100) {
        return std::nullopt;
    }
    std::string plain(text);
    InetAddress address;
    address.family = AF_INET6;
    const std::size_t percent = plain.find('%');
    if (percent != std::string::npos) {
        const std::string scope = plain.substr(percent + 1);
        plain.resize(percent);
        // An interface name is tried first, then plain digits. At most nine digits keeps stoul
        // within unsigned. An empty scope, an unknown name or 0 rejects the whole address.
        address.scope = ::if_nametoindex(scope.c_str());
        if (address.scope == 0 && !scope.empty() &&
            scope.find_first_not_of("0123456789") == std::string::npos && scope.size() < 10) {
            address.scope = static_cast<unsigned>(std::stoul(scope));
        }
        if (address.scope == 0) {
            return std::nullopt;
        }
    }
    // inet_pton is given only the text before the "%".
    if (::inet_pton(AF_INET6, plain.c_str(), address.bytes.data()) != 1) {
        return std::nullopt;
    }
    return address;
}

namespace {

// The address with every bit after the first prefixLength cleared, or set.
InetAddress WithHostBits(const InetAddress& address, unsigned prefixLength, bool set) {
    InetAddress result = WithoutScope(address);
    for (std::size_t i = 0; i < result.Size(); ++i) {
        // kept is how many of this byte's bits fall in the prefix. For /20, bytes 0 and 1 keep 8,
        // byte 2 keeps 4 (hostBits 0x0F) and byte 3 keeps 0.
        const int kept = std::clamp(static_cast<int>(prefixLength) - static_cast<int>(i) * 8, 0, 8);
        const auto hostBits = static_cast<std::uint8_t>(0xFFu >> kept);
        result.bytes[i] = set ? result.bytes[i] | hostBits : result.bytes[i] & ~hostBits;
    }
    return result;
}

}  // namespace

InetAddress NetworkOf(const InetAddress& address, unsigned prefixLength) {
    return WithHostBits(address, prefixLength, false);
}

InetAddress DirectedBroadcast(const InetAddress& address, unsigned prefixLength) {
    return WithHostBits(address, prefixLength, true);
}

bool OnNetwork(const InetAddress& address, const InetAddress& network, unsigned prefixLength) {
    // The families must match. The scope plays no part, because NetworkOf removes it.
    return address.family == network.family &&
           NetworkOf(address, prefixLength).bytes == NetworkOf(network, prefixLength).bytes;
}

std::optional<Ipv4Network> ParseIpv4Network(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto address = ParseDottedAddress(text.substr(0, slash));
    const std::string_view length = text.substr(slash + 1);
    // At most two digits means stoul cannot throw, and anything above 32 is refused next.
    if (!address || length.empty() || length.size() > 2 ||
        length.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const unsigned prefixLength = static_cast<unsigned>(std::stoul(std::string(length)));
    if (prefixLength > 32) {
        return std::nullopt;
    }
    return Ipv4Network{NetworkOf(InetAddress::FromIpv4(*address), prefixLength), prefixLength};
}

std::string NetworkText(const Ipv4Network& network) {
    // Clears host bits again, for a network built some other way than ParseIpv4Network.
    return AddressText(NetworkOf(network.network, network.prefixLength)) + '/' +
           std::to_string(network.prefixLength);
}

}  // namespace rousebeam::net
