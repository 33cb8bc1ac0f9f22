#include "wake/UdpSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/FileDescriptor.h"
#include "wake/SocketErrors.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

[[noreturn]] void RaiseLastSocketError() {
    RaiseSocketError(SocketErrorForErrno(errno));
}

// Every way out shuts the send side before the close.
struct ShutdownAndClose {
    void operator()(int descriptor) const noexcept {
        // Results ignored: there is nothing left to report to.
        ::shutdown(descriptor, SHUT_WR);
        ::close(descriptor);
    }
};

// The message's one control header: the packet info that names the interface.
template <typename PacketInfo>
void AttachPacketInfo(msghdr& message, int level, int type, const PacketInfo& info) {
    message.msg_controllen = CMSG_SPACE(sizeof info);
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = level;
    header->cmsg_type = type;
    header->cmsg_len = CMSG_LEN(sizeof info);
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
}

// A non-zero interfaceIndex goes with the datagram as packet info (IP_PKTINFO, IPV6_PKTINFO)
// rather than binding the socket to the device: any user may do this on every kernel, while
// SO_BINDTODEVICE needed CAP_NET_RAW before Linux 5.7. The kernel then routes even
// 255.255.255.255 out of that interface, also one without an IPv4 address, and a global IPv6
// address too, which a scope does not.
void SendDatagram(int socket, std::span<const std::uint8_t> datagram, const sockaddr& destination,
                  socklen_t destinationSize, unsigned interfaceIndex) {
    iovec payload{const_cast<std::uint8_t*>(datagram.data()), datagram.size()};
    alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(in6_pktinfo))] = {};
    msghdr message{};
    message.msg_name = const_cast<sockaddr*>(&destination);
    message.msg_namelen = destinationSize;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    message.msg_control = interfaceIndex != 0 ? control : nullptr;
    if (interfaceIndex != 0 && destination.sa_family == AF_INET) {
        in_pktinfo info{};
        info.ipi_ifindex = static_cast<int>(interfaceIndex);
        AttachPacketInfo(message, IPPROTO_IP, IP_PKTINFO, info);
    } else if (interfaceIndex != 0) {
        in6_pktinfo info{};
        info.ipi6_ifindex = interfaceIndex;
        AttachPacketInfo(message, IPPROTO_IPV6, IPV6_PKTINFO, info);
    }
    ssize_t sent;
    do {
        sent = ::sendmsg(socket, &message, 0);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        if (errno == EMSGSIZE)
            throw EIdPackageSizeTooBig("Package Size Too Big.");
        RaiseLastSocketError();
    }
    if (static_cast<std::size_t>(sent) < datagram.size()) {
        throw EIdNotAllBytesSent("Not all bytes sent.");
    }
}

}  // namespace

void SendFromOwnSocket(std::span<const std::uint8_t> datagram, const sockaddr& destination,
                       socklen_t destinationSize, unsigned interfaceIndex) {
    const int family = destination.sa_family;
    const UniqueDescriptor<ShutdownAndClose> socket(::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen())
        RaiseLastSocketError();
    const int enabled = 1;
    if (family == AF_INET &&
        ::setsockopt(socket.Get(), SOL_SOCKET, SO_BROADCAST, &enabled, sizeof enabled) != 0)
        RaiseLastSocketError();
    if (family == AF_INET6 && interfaceIndex != 0 &&
        IN6_IS_ADDR_MULTICAST(&reinterpret_cast<const sockaddr_in6&>(destination).sin6_addr) &&
        ::setsockopt(socket.Get(), IPPROTO_IPV6, IPV6_MULTICAST_IF, &interfaceIndex,
                     sizeof interfaceIndex) != 0)
        RaiseLastSocketError();
    SendDatagram(socket.Get(), datagram, destination, destinationSize, interfaceIndex);
}

}  // namespace rousebeam
