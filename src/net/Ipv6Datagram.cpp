/*
 * Opens a new IPv6 UDP socket for each datagram, gives it the destination's scope and, for
 * multicast, its outgoing interface, then hands it to SendDatagram. The socket is closed when the
 * FileDescriptor goes out of scope at return.
 */
#include "net/Ipv6Datagram.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

#include "common/FileDescriptor.h"
#include "wake/SocketErrors.h"
#include "wake/UdpSocket.h"

namespace rousebeam::net {

void SendIpv6Datagram(std::span<const std::uint8_t> datagram, const InetAddress& address,
                      std::uint16_t port, unsigned interfaceIndex) {
    FileDescriptor socket(::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) {
        RaiseSocketError(SocketErrorForErrno(errno));
    }
    InetAddress scoped = address;
    // A non-zero interfaceIndex overrides the address's own scope. Otherwise that scope is kept.
    scoped.scope = interfaceIndex != 0 ? interfaceIndex : address.scope;
    const InetSocketAddress destination = ToSocketAddress(scoped, port);
    // Only multicast (first byte 0xFF) needs IPV6_MULTICAST_IF. For link-local unicast, the scope
    // id alone picks the link.
    if (interfaceIndex != 0 && address.bytes[0] == 0xFF &&
        ::setsockopt(socket.Get(), IPPROTO_IPV6, IPV6_MULTICAST_IF, &interfaceIndex,
                     sizeof interfaceIndex) != 0) {
        RaiseSocketError(SocketErrorForErrno(errno));
    }
    SendDatagram(socket.Get(), datagram, destination.Get(), destination.size, interfaceIndex);
}

}  // namespace rousebeam::net
