#include "wake/UdpSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : descriptor_(other.Release()) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = other.Release();
    }
    return *this;
}

UdpSocket::~UdpSocket() {
    Close();
}

int UdpSocket::Release() noexcept {
    return std::exchange(descriptor_, -1);
}

void UdpSocket::Close() noexcept {
    if (descriptor_ < 0)
        return;
    // Results ignored: there is nothing left to report to.
    ::shutdown(descriptor_, SHUT_WR);
    ::close(descriptor_);
    descriptor_ = -1;
}

void UdpSocket::EnableBroadcast() {
    const int enabled = 1;
    if (::setsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &enabled, sizeof enabled) != 0) {
        RaiseLastSocketError();
    }
}

void UdpSocket::SendTo(std::span<const std::uint8_t> datagram, const Ipv4Address& address,
                       std::uint16_t port) {
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    std::memcpy(&destination.sin_addr.s_addr, address.data(), address.size());

    ssize_t sent;
    do {
        sent = ::sendto(descriptor_, datagram.data(), datagram.size(), 0,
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
