/*
 * Turns on and reads a socket's kernel error queue. Each IP_RECVERR or IPV6_RECVERR control
 * message becomes a QueuedError whose addresses have their scope removed. EnableErrorQueue has to
 * come before DrainErrorQueue, or the queue has nothing in it.
 */
#include "net/ErrorQueue.h"

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace rousebeam::net {
namespace {

// Returns nullopt for any family other than IPv4 or IPv6.
std::optional<InetAddress> WithoutScope(const sockaddr& socketAddress) {
    std::optional<InetAddress> address = FromSocketAddress(socketAddress);
    if (address) {
        address->scope = 0;
    }
    return address;
}

}  // namespace

void EnableErrorQueue(int socket, int family) {
    const int on = 1;
    if (family == AF_INET) {
        ::setsockopt(socket, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
    } else {
        ::setsockopt(socket, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof on);
    }
}

void DrainErrorQueue(int socket, const std::function<void(const QueuedError&)>& each) {
    for (;;) {
        sockaddr_storage to{};
        alignas(cmsghdr) std::uint8_t control[512];
        msghdr message{};
        message.msg_name = &to;
        message.msg_namelen = sizeof to;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        // MSG_DONTWAIT makes the loop stop at the first failed read, an empty queue included, so
        // draining never blocks.
        if (::recvmsg(socket, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) {
            return;
        }
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
             header = CMSG_NXTHDR(&message, header)) {
            if (!(header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_RECVERR) &&
                !(header->cmsg_level == IPPROTO_IPV6 && header->cmsg_type == IPV6_RECVERR)) {
                continue;
            }
            const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(header));
            // msg_name holds the destination of the datagram that failed, and SO_EE_OFFENDER the
            // address stored after the extended error. icmp is true only for an ICMP or ICMPv6
            // origin.
            each({WithoutScope(reinterpret_cast<const sockaddr&>(to)),
                  WithoutScope(*reinterpret_cast<const sockaddr*>(SO_EE_OFFENDER(error))),
                  error->ee_origin == SO_EE_ORIGIN_ICMP || error->ee_origin == SO_EE_ORIGIN_ICMP6,
                  static_cast<int>(error->ee_errno)});
        }
    }
}

}  // namespace rousebeam::net
