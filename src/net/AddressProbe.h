#pragma once

// The probes of one address that any user may send, and what came back from it: an empty UDP
// datagram to a closed port, answered by ICMP port unreachable; an ICMP echo request through a
// ping socket, where net.ipv4.ping_group_range lets this user have one; a TCP connection to a
// named port, answered by SYN-ACK or RST. Errors are read from the socket's error queue
// (IP_RECVERR), which names who sent them: an ICMP error from the address itself is an answer,
// one from a router or from this machine (address resolution failed) says it cannot be reached.

#include <poll.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/FileDescriptor.h"
#include "net/Clock.h"
#include "net/InetAddress.h"
#include "net/MachineStatus.h"

namespace rousebeam::net {

// Traceroute's first port: closed on nearly every host, as a probe's port must be.
inline constexpr std::uint16_t kClosedUdpPort = 33434;

class AddressProbe {
public:
    enum class Heard { kNothing, kAnswered, kUnreachable };

    // Throws ENetworkStateError when not even the UDP socket can be opened.
    AddressProbe(const InetAddress& address, std::optional<std::uint16_t> tcpPort);

    // Sends the UDP datagram (and the echo request) again; the TCP connection goes once.
    void Send();
    Clock::time_point LastSent() const { return lastSent_; }

    // Its sockets, as poll watches them.
    std::vector<pollfd> Descriptors() const;
    // Reads what the sockets hold after poll.
    void Read();

    Heard heard() const { return heard_; }
    StatusEvidence evidence() const { return evidence_; }
    Clock::time_point heardAt() const { return heardAt_; }

private:
    void ReadErrors(int socket);
    void Hear(Heard heard, StatusEvidence evidence);

    InetAddress address_;
    FileDescriptor udp_;
    FileDescriptor ping_;
    FileDescriptor tcp_;
    bool tcpPending_ = false;
    std::uint16_t echoSequence_ = 0;
    Clock::time_point lastSent_{};
    Heard heard_ = Heard::kNothing;
    StatusEvidence evidence_ = StatusEvidence::kNone;
    Clock::time_point heardAt_{};
};

}  // namespace rousebeam::net
