#include "wake/UdpSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "wake/SocketErrors.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

[[noreturn]] void RaiseLastSocketError() {
    RaiseSocketError(SocketErrorForErrno(errno));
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
                       std::uint16_t port) {
    const sockaddr_in destination = SocketAddress(address, port);

    ssize_t sent;
    do {
        sent = ::sendto(socket_.Get(), datagram.data(), datagram.size(), 0,
                        reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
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

}  // namespace rousebeam
