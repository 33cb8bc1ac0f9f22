#pragma once

#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rousebeam {

// Address bytes in written order.
using Ipv4Address = std::array<std::uint8_t, 4>;

// Four "."-separated decimal numbers from 0 to 255; blanks and control
// characters around each number and one trailing "." are allowed, leading
// zeros mean nothing (010 is ten). Anything else is not an address.
std::optional<Ipv4Address> ParseDottedAddress(std::string_view text);

// "localhost" in any letter case, then the dotted form, then a name lookup for
// the first IPv4 address. Throws EIdSocketError when the lookup fails.
Ipv4Address ResolveHost(std::string_view hostText);

// The address and port as the socket calls take them.
sockaddr_in SocketAddress(const Ipv4Address& address, std::uint16_t port);

// "192.0.2.9".
std::string DottedText(const Ipv4Address& address);

}  // namespace rousebeam
