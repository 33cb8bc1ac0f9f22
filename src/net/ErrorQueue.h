#pragma once

#include <functional>
#include <optional>

#include "net/InetAddress.h"

namespace rousebeam::net {

// An error the kernel queued on a datagram socket for one of its datagrams. Both addresses come
// without their scope, as the probes write them.
struct QueuedError {
    std::optional<InetAddress> destination;  // of the datagram
    std::optional<InetAddress> offender;     // who answered with the error
    bool icmp = false;                       // an ICMP answer rather than a local failure
    int errorNumber = 0;
};

// Queues the socket's errors (IP_RECVERR, IPV6_RECVERR) rather than reporting only the last.
void EnableErrorQueue(int socket, int family);

// Reads the socket's error queue to its end, each error handed over as it is read.
void DrainErrorQueue(int socket, const std::function<void(const QueuedError&)>& each);

}  // namespace rousebeam::net
