#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/FileDescriptor.h"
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

// Owns one IPv4 datagram socket: every path out of a wake closes it.
class UdpSocket {
public:
    // Throws EIdSocketError when no socket can be opened.
    static UdpSocket OpenIpv4();

    void EnableBroadcast();
    // Sends the whole buffer as one datagram; throws on any failure or a short send. A non-zero
    // interfaceIndex sends it out of that interface, also to 255.255.255.255.
    void SendTo(std::span<const std::uint8_t> datagram, const Ipv4Address& address,
                std::uint16_t port, unsigned interfaceIndex = 0);

private:
    // Every way out, a move onto a live socket included, shuts the send side before the close.
    struct ShutdownAndClose {
        void operator()(int descriptor) const noexcept;
    };

    explicit UdpSocket(int descriptor) noexcept : socket_(descriptor) {}

    UniqueDescriptor<ShutdownAndClose> socket_;
};

}  // namespace rousebeam
