#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace rousebeam {

// Sends the whole buffer as one datagram to an IPv4 or IPv6 destination, from a socket of its
// own of the destination's family, which every path out of a wake closes: IPv4 with
// broadcasting permitted, IPv6 multicast out of interfaceIndex. Throws the wake's texts on any
// failure or a short send, EIdSocketError also when no socket can be opened.
void SendFromOwnSocket(std::span<const std::uint8_t> datagram, const sockaddr& destination,
                       socklen_t destinationSize, unsigned interfaceIndex);

}  // namespace rousebeam
