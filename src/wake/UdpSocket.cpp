#include "wake/UdpSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "wake/SocketErrors.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

[[noreturn]] void RaiseLastSocketError() {
    RaiseSocketError(SocketErrorForErrno(errno));
}

// The interface goes with the datagram (IP_PKTINFO) rather than binding the socket to the
// device: any user may do this on every kernel, while SO_BINDTODEVICE needed CAP_NET_RAW before
// Linux 5.7. The kernel then routes even 255.255.255.255 out of that interface, also one
// without an IPv4 address.
ssize_t SendThroughInterface(int socket, std::span<const std::uint8_t> datagram,
                             sockaddr_in& destination, unsigned interfaceIndex) {
    iovec payload{const_cast<std::uint8_t*>(datagram.data()), datagram.size()};
    alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &destination;
    message.msg_namelen = sizeof destination;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_ifindex = static_cast<int>(interfaceIndex);
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    ssize_t sent;
    do {
        sent = ::sendmsg(socket, &message, 0);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

}  // namespace

UdpSocket UdpSocket::OpenIpv4() {
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        RaiseLastSocketError();
    return UdpSocket(descriptor);
}

void UdpSocket::ShutdownAndClose::operator()(int descriptor) const noexcept {
    // Results ignored: there is nothing left to report to.
    ::shutdown(descriptor, SHUT_WR);
    ::close(descriptor);
}

void UdpSocket::EnableBroadcast() {
    const int enabled = 1;
    if (::setsockopt(socket_.Get(), SOL_SOCKET, SO_BROADCAST, &enabled, sizeof enabled) != 0) {
        RaiseLastSocketError();
    }
}

void UdpSocket::SendTo(std::span<const std::uint8_t> datagram, const Ipv4Address& address,
                       std::uint16_t port, unsigned interfaceIndex) {
    sockaddr_in destination = SocketAddress(address, port);

    ssize_t sent;
    if (interfaceIndex == 0) {
        do {
            sent = ::sendto(socket_.Get(), datagram.data(), datagram.size(), 0,
                            reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
        } while (sent < 0 && errno == EINTR);
    } else {
        sent = SendThroughInterface(socket_.Get(), datagram, destination, interfaceIndex);
    }
    if (sent < 0) {
        if (errno == EMSGSIZE)
            throw EIdPackageSizeTooBig("Package Size Too Big.");
        RaiseLastSocketError();
    }
    if (static_cast<std::size_t>(sent) < datagram.size()) {
        throw EIdNotAllBytesSent("Not all bytes sent.");
    }
}

}  // namespace rousebeam
