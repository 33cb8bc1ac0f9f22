#include "net/AddressProbe.h"

#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "net/ErrorQueue.h"

namespace rousebeam::net {
namespace {

// A non-blocking socket connected to the address; closed when it cannot be.
FileDescriptor Connected(const InetAddress& address, int type, int protocol, std::uint16_t port) {
    FileDescriptor socket(::socket(address.family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, protocol));
    if (!socket.IsOpen()) {
        return socket;
    }
    EnableErrorQueue(socket.Get(), address.family);
    const InetSocketAddress to = ToSocketAddress(address, port);
    if (::connect(socket.Get(), &to.Get(), to.size) != 0 && errno != EINPROGRESS) {
        return FileDescriptor();
    }
    return socket;
}

bool IsUnreachable(int error) {
    return error == EHOSTUNREACH || error == ENETUNREACH || error == EHOSTDOWN || error == ENETDOWN;
}

}  // namespace

AddressProbe::AddressProbe(const InetAddress& address, std::optional<std::uint16_t> tcpPort)
    : address_(address), udp_(Connected(address, SOCK_DGRAM, 0, kClosedUdpPort)) {
    if (!udp_.IsOpen()) {
        throw ENetworkStateError(std::string("cannot open a socket: ") + std::strerror(errno));
    }
    // Refused (EACCES) unless ping_group_range holds one of this user's groups: then UDP alone.
    ping_ = Connected(address, SOCK_DGRAM,
                      address.family == AF_INET ? int{IPPROTO_ICMP} : int{IPPROTO_ICMPV6}, 0);
    if (tcpPort) {
        tcp_ = Connected(address, SOCK_STREAM, 0, *tcpPort);
        tcpPending_ = tcp_.IsOpen();
    }
}

void AddressProbe::Send() {
    lastSent_ = Clock::now();
    // A send that reports an earlier ICMP error sends nothing; the error is in the queue.
    if (::send(udp_.Get(), "", 0, MSG_DONTWAIT) < 0) {
        (void)::send(udp_.Get(), "", 0, MSG_DONTWAIT);
    }
    if (ping_.IsOpen()) {
        // The kernel sets the identifier and the checksum of a ping socket's request.
        std::uint8_t request[8] = {};
        request[0] = address_.family == AF_INET ? ICMP_ECHO : ICMP6_ECHO_REQUEST;
        ++echoSequence_;
        request[6] = static_cast<std::uint8_t>(echoSequence_ >> 8);
        request[7] = static_cast<std::uint8_t>(echoSequence_);
        (void)::send(ping_.Get(), request, sizeof request, MSG_DONTWAIT);
    }
}

std::vector<pollfd> AddressProbe::Descriptors() const {
    std::vector<pollfd> watched{{udp_.Get(), POLLIN, 0}};
    if (ping_.IsOpen()) {
        watched.push_back({ping_.Get(), POLLIN, 0});
    }
    if (tcpPending_) {
        watched.push_back({tcp_.Get(), POLLOUT, 0});
    }
    return watched;
}

void AddressProbe::Hear(Heard heard, StatusEvidence evidence) {
    // An answer outweighs an earlier failure: a router's word is only a guess beside it.
    if (heard_ == Heard::kAnswered || heard == Heard::kNothing) {
        return;
    }
    heard_ = heard;
    evidence_ = evidence;
    heardAt_ = Clock::now();
}

void AddressProbe::ReadErrors(int socket) {
    const InetAddress wanted = WithoutScope(address_);
    DrainErrorQueue(socket, [&](const QueuedError& error) {
        if (error.icmp && error.offender == wanted) {
            Hear(Heard::kAnswered, StatusEvidence::kPortUnreachable);
        } else if (IsUnreachable(error.errorNumber)) {
            Hear(Heard::kUnreachable, StatusEvidence::kNone);
        }
    });
}

void AddressProbe::Read() {
    ReadErrors(udp_.Get());
    std::uint8_t data[128];
    // The pending error itself, which a read returns once: ECONNREFUSED is the port's answer.
    if (::recv(udp_.Get(), data, sizeof data, MSG_DONTWAIT) < 0 && errno == ECONNREFUSED) {
        Hear(Heard::kAnswered, StatusEvidence::kPortUnreachable);
    }
    if (ping_.IsOpen()) {
        ReadErrors(ping_.Get());
        const ssize_t size = ::recv(ping_.Get(), data, sizeof data, MSG_DONTWAIT);
        const std::uint8_t reply = address_.family == AF_INET ? ICMP_ECHOREPLY : ICMP6_ECHO_REPLY;
        if (size >= 8 && data[0] == reply) {
            Hear(Heard::kAnswered, StatusEvidence::kEchoReply);
        }
    }
    if (tcpPending_) {
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(tcp_.Get(), SOL_SOCKET, SO_ERROR, &error, &size);
        pollfd check{tcp_.Get(), POLLOUT, 0};
        if (::poll(&check, 1, 0) == 1 || error != 0) {
            // Connected (SYN-ACK) or refused (RST): either way the host answered.
            if (error == 0 || error == ECONNREFUSED) {
                Hear(Heard::kAnswered, StatusEvidence::kTcpAnswer);
                tcpPending_ = false;
            } else if (error != EINPROGRESS && error != EALREADY) {
                tcpPending_ = false;
            }
        }
    }
}

}  // namespace rousebeam::net
