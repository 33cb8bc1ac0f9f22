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

// What a wake from the command line may choose beyond the window's wake.
struct WakeRoute {
    std::uint16_t port = kWakePort;  // routers often forward only some ports
    unsigned interfaceIndex = 0;     // the network interface to leave by; 0: as routed
};

// Decodes the MAC text, then sends one wake datagram to UDP port 2050 of the host (or along
// the route) with broadcasting permitted; gives the address it went to. Every failure throws.
Ipv4Address SendWakeDatagram(std::string_view separatorFreeMacText, std::string_view hostText,
                             const WakeRoute& route = {});

}  // namespace rousebeam
