#pragma once

#include <cstdint>
#include <span>

#include "net/InetAddress.h"

namespace rousebeam::net {

// Sends one UDP datagram over IPv6. interfaceIndex, or else the address's own scope, chooses the
// link of a link-local or multicast address. Throws EIdSocketError with the wake's texts.
void SendIpv6Datagram(std::span<const std::uint8_t> datagram, const InetAddress& address,
                      std::uint16_t port, unsigned interfaceIndex);

}  // namespace rousebeam::net
