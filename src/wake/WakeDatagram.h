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

// What a wake from the command line may choose beyond the window's wake.
struct WakeRoute {
    std::uint16_t port = kWakePort;  // routers often forward only some ports
    unsigned interfaceIndex = 0;     // the network interface to leave by; 0: as routed
};

// The same wake along that route; gives the address the datagram went to.
Ipv4Address SendWakeDatagram(std::string_view separatorFreeMacText, std::string_view hostText,
                             const WakeRoute& route);

}  // namespace rousebeam
