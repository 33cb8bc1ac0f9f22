#include "net/Ipv6Datagram.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "common/FileDescriptor.h"
#include "wake/SocketErrors.h"
#include "wake/WakeErrors.h"

namespace rousebeam::net {

void SendIpv6Datagram(std::span<const std::uint8_t> datagram, const InetAddress& address,
                      std::uint16_t port, unsigned interfaceIndex) {
    FileDescriptor socket(::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) {
        RaiseSocketError(SocketErrorForErrno(errno));
    }
    sockaddr_in6 destination{};
    destination.sin6_family = AF_INET6;
    destination.sin6_port = htons(port);
    std::memcpy(&destination.sin6_addr, address.bytes.data(), 16);
    destination.sin6_scope_id = interfaceIndex != 0 ? interfaceIndex : address.scope;
    if (interfaceIndex != 0 && address.bytes[0] == 0xFF) {
        const unsigned index = interfaceIndex;
        if (::setsockopt(socket.Get(), IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof index) !=
            0) {
            RaiseSocketError(SocketErrorForErrno(errno));
        }
    }
    // The interface goes with the datagram (IPV6_PKTINFO), as the IPv4 wake does it: any user
    // may, and it holds for global addresses too, which a scope does not.
    iovec payload{const_cast<std::uint8_t*>(datagram.data()), datagram.size()};
    alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(in6_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &destination;
    message.msg_namelen = sizeof destination;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    if (interfaceIndex != 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IPV6;
        header->cmsg_type = IPV6_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in6_pktinfo));
        in6_pktinfo info{};
        info.ipi6_ifindex = interfaceIndex;
        std::memcpy(CMSG_DATA(header), &info, sizeof info);
    }
    ssize_t sent;
    do {
        sent = ::sendmsg(socket.Get(), &message, 0);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        if (errno == EMSGSIZE) {
            throw EIdPackageSizeTooBig("Package Size Too Big.");
        }
        RaiseSocketError(SocketErrorForErrno(errno));
    }
    if (static_cast<std::size_t>(sent) < datagram.size()) {
        throw EIdNotAllBytesSent("Not all bytes sent.");
    }
}

}  // namespace rousebeam::net
