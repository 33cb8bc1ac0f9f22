#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wake/HostAddress.h"
#include "wake/MacText.h"

namespace rousebeam {

inline constexpr std::size_t kWakeDatagramSize = 117;
inline constexpr std::uint16_t kWakePort = 2050;

using WakeDatagram = std::array<std::uint8_t, kWakeDatagramSize>;

// Fixed nine-byte head with the MAC, the magic-packet sequence (six 0xFF and
// sixteen copies of the MAC), then a fixed six-byte tail.
WakeDatagram BuildWakeDatagram(const MacBytes& mac);

// Decodes the MAC text, then sends one wake datagram to UDP port 2050 of the
// host with broadcasting permitted. Success is silent; every failure throws.
void SendWakeDatagram(std::string_view separatorFreeMacText, std::string_view hostText);

// The same wake to another UDP port, for routers that forward only some ports; gives the
// address the datagram went to.
Ipv4Address SendWakeDatagram(std::string_view separatorFreeMacText, std::string_view hostText,
                             std::uint16_t port);

}  // namespace rousebeam
