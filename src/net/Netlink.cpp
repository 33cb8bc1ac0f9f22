#include "net/Netlink.h"

#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace rousebeam::net {
namespace {

[[noreturn]] void Fail(std::string_view what, int error) {
    throw ENetworkStateError("cannot read the " + std::string(what) +
                             " of the network: " + std::strerror(error));
}

}  // namespace

NetlinkSocket NetlinkSocket::Open() {
    const int descriptor = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (descriptor < 0) {
        Fail("state", errno);
    }
    NetlinkSocket socket(descriptor);
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    if (::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        Fail("state", errno);
    }
    // Errors come back with the request only, not the whole of it again.
    const int on = 1;
    ::setsockopt(descriptor, SOL_NETLINK, NETLINK_CAP_ACK, &on, sizeof on);
    return socket;
}

void NetlinkSocket::Ask(std::span<const std::uint8_t> request, std::string_view what,
                        const std::function<void(const nlmsghdr&)>& each, int* refusal) {
    std::vector<std::uint8_t> message(request.begin(), request.end());
    auto* header = reinterpret_cast<nlmsghdr*>(message.data());
    header->nlmsg_len = static_cast<std::uint32_t>(message.size());
    header->nlmsg_seq = ++sequence_;
    const bool dump = (header->nlmsg_flags & NLM_F_DUMP) == NLM_F_DUMP;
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
    // Large enough for a page of a dump, as the kernel sizes them.
    alignas(nlmsghdr) static thread_local std::uint8_t buffer[32768];
    for (;;) {
        ssize_t received;
        do {
            received = ::recv(socket_.Get(), buffer, sizeof buffer, 0);
        } while (received < 0 && errno == EINTR);
        if (received < 0) {
            Fail(what, errno);
        }
        auto left = static_cast<unsigned>(received);
        for (auto* answer = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(answer, left);
             answer = NLMSG_NEXT(answer, left)) {
            if (answer->nlmsg_seq != sequence_) {
                continue;
            }
            if (answer->nlmsg_type == NLMSG_DONE) {
                return;
            }
            if (answer->nlmsg_type == NLMSG_ERROR) {
                const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(answer));
                if (error->error == 0) {
                    return;  // the acknowledgement of a request without answer
                }
                if (refusal != nullptr) {
                    *refusal = -error->error;
                    return;
                }
                Fail(what, -error->error);
            }
            each(*answer);
            if (!dump) {
                return;
            }
        }
    }
}

void ForEachAttribute(
    const nlmsghdr& message, std::size_t headerSize,
    const std::function<void(unsigned short type, std::span<const std::uint8_t>)>& each) {
    const auto* start = reinterpret_cast<const std::uint8_t*>(NLMSG_DATA(&message));
    const std::size_t payload = message.nlmsg_len - NLMSG_HDRLEN;
    if (payload < NLMSG_ALIGN(headerSize)) {
        return;
    }
    auto left = static_cast<unsigned>(payload - NLMSG_ALIGN(headerSize));
    for (const auto* attribute = reinterpret_cast<const rtattr*>(start + NLMSG_ALIGN(headerSize));
         RTA_OK(attribute, left); attribute = RTA_NEXT(attribute, left)) {
        each(attribute->rta_type,
             {static_cast<const std::uint8_t*>(RTA_DATA(attribute)), RTA_PAYLOAD(attribute)});
    }
}

}  // namespace rousebeam::net
