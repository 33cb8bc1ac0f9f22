#include "net/Netlink.h"

#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace rousebeam::net {
namespace {

// A dump that keeps changing while it is read is asked again this often at most.
constexpr int kMostDumpTries = 10;
// The kernel fills each datagram of a dump up to the largest read it has seen on the socket, at
// most 32 KiB less its own overhead: reads this large get a dump in the fewest datagrams, as
// iproute2's do. The MSG_TRUNC peek grows the buffer for any larger datagram.
constexpr std::size_t kBufferSize = 32768;

[[noreturn]] void Fail(std::string_view what, int error) {
    throw ENetworkStateError("cannot read the " + std::string(what) +
                             " of the network: " + std::strerror(error));
}

}  // namespace

NetlinkSocket NetlinkSocket::Open(std::uint32_t groups) {
    const int descriptor = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (descriptor < 0) {
        Fail("state", errno);
    }
    NetlinkSocket socket(descriptor);
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = groups;
    if (::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        Fail("state", errno);
    }
    socklen_t size = sizeof local;
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        Fail("state", errno);
    }
    socket.port_ = local.nl_pid;
    // Errors come back with the request only, not the whole of it again.
    const int on = 1;
    ::setsockopt(descriptor, SOL_NETLINK, NETLINK_CAP_ACK, &on, sizeof on);
    socket.buffer_.resize(kBufferSize);
    return socket;
}

bool NetlinkSocket::Receive(int flags, bool* overrun) {
    for (;;) {
        sockaddr_nl from{};
        iovec part{buffer_.data(), buffer_.size()};
        msghdr message{};
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        // Peeked first with MSG_TRUNC, which gives the whole size, as iproute2 sizes its buffer.
        const ssize_t size = ::recvmsg(socket_.Get(), &message, flags | MSG_PEEK | MSG_TRUNC);
        if (size < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return false;
            }
            if (errno == ENOBUFS && overrun != nullptr) {
                *overrun = true;
                return false;
            }
            Fail("state", errno);
        }
        if (static_cast<std::size_t>(size) > buffer_.size()) {
            buffer_.resize(static_cast<std::size_t>(size));
            continue;
        }
        const ssize_t taken = ::recv(socket_.Get(), buffer_.data(), buffer_.size(), MSG_DONTWAIT);
        if (taken < 0) {
            continue;
        }
        // Only the kernel speaks on this socket: another process may send to our port.
        if (from.nl_pid != 0) {
            continue;
        }
        received_ = static_cast<std::size_t>(taken);
        return true;
    }
}

void NetlinkSocket::Ask(std::span<const std::uint8_t> request, std::string_view what,
                        const std::function<void(const nlmsghdr&)>& each, int* refusal) {
    std::vector<std::uint8_t> message(request.begin(), request.end());
    auto* header = reinterpret_cast<nlmsghdr*>(message.data());
    header->nlmsg_len = static_cast<std::uint32_t>(message.size());
    const bool dump = (header->nlmsg_flags & NLM_F_DUMP) == NLM_F_DUMP;
    for (int attempt = 1;; ++attempt) {
        header->nlmsg_seq = ++sequence_;
        sockaddr_nl kernel{};
        kernel.nl_family = AF_NETLINK;
        ssize_t sent;
        do {
            sent = ::sendto(socket_.Get(), message.data(), message.size(), 0,
                            reinterpret_cast<sockaddr*>(&kernel), sizeof kernel);
        } while (sent < 0 && errno == EINTR);
        if (sent < 0) {
            Fail(what, errno);
        }
        // Kept until the end, since an interrupted dump is thrown away whole.
        std::vector<std::vector<std::uint8_t>> answers;
        const bool interrupted = Collect(dump, what, refusal, answers);
        if (interrupted && attempt < kMostDumpTries) {
            continue;
        }
        for (const std::vector<std::uint8_t>& answer : answers) {
            each(*reinterpret_cast<const nlmsghdr*>(answer.data()));
        }
        return;
    }
}

bool NetlinkSocket::Collect(bool dump, std::string_view what, int* refusal,
                            std::vector<std::vector<std::uint8_t>>& answers) {
    bool interrupted = false;
    bool done = false;
    while (!done) {
        if (!Receive(0, nullptr)) {
            Fail(what, EAGAIN);
        }
        auto left = static_cast<unsigned>(received_);
        for (auto* answer = reinterpret_cast<nlmsghdr*>(buffer_.data());
             !done && NLMSG_OK(answer, left); answer = NLMSG_NEXT(answer, left)) {
            if (answer->nlmsg_seq != sequence_ || answer->nlmsg_pid != port_) {
                continue;  // a notification, or the late answer of an earlier request
            }
            interrupted = interrupted || (answer->nlmsg_flags & NLM_F_DUMP_INTR) != 0;
            done = Take(*answer, dump, what, refusal, answers);
        }
    }
    return interrupted;
}

bool NetlinkSocket::Take(const nlmsghdr& answer, bool dump, std::string_view what, int* refusal,
                         std::vector<std::vector<std::uint8_t>>& answers) {
    if (answer.nlmsg_type == NLMSG_DONE) {
        return true;
    }
    if (answer.nlmsg_type == NLMSG_ERROR) {
        const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(&answer));
        if (error->error != 0 && refusal == nullptr) {
            Fail(what, -error->error);
        }
        if (error->error != 0) {
            *refusal = -error->error;
        }
        return true;  // an error, or the acknowledgement of a request without answer
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&answer);
    answers.emplace_back(bytes, bytes + answer.nlmsg_len);
    return !dump;
}

bool NetlinkSocket::ReadNotifications(const std::function<void(const nlmsghdr&)>& each) {
    bool overrun = false;
    while (Receive(MSG_DONTWAIT, &overrun)) {
        auto left = static_cast<unsigned>(received_);
        for (auto* message = reinterpret_cast<nlmsghdr*>(buffer_.data()); NLMSG_OK(message, left);
             message = NLMSG_NEXT(message, left)) {
            if (message->nlmsg_type >= RTM_BASE) {
                each(*message);
            }
        }
    }
    return !overrun;
}

}  // namespace rousebeam::net
