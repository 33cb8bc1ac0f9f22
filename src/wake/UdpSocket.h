#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "wake/HostAddress.h"

namespace rousebeam {

// Sends the whole buffer as one datagram to an IPv4 or IPv6 destination; throws the wake's texts
// on any failure or a short send. A non-zero interfaceIndex goes with the datagram as packet
// info (IP_PKTINFO, IPV6_PKTINFO) rather than binding the socket to the device: any user may
// do this on every kernel, while SO_BINDTODEVICE needed CAP_NET_RAW before Linux 5.7. The
// kernel then routes even 255.255.255.255 out of that interface, also one without an IPv4
// address, and a global IPv6 address too, which a scope does not.
void SendDatagram(int socket, std::span<const std::uint8_t> datagram, const sockaddr& destination,
                  socklen_t destinationSize, unsigned interfaceIndex);

// The same send from an IPv4 socket of its own with broadcasting permitted, which every path
// out of a wake closes; throws EIdSocketError also when no socket can be opened.
void SendIpv4Datagram(std::span<const std::uint8_t> datagram, const Ipv4Address& address,
                      std::uint16_t port, unsigned interfaceIndex);

}  // namespace rousebeam
