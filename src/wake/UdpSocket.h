#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/FileDescriptor.h"
#include "wake/HostAddress.h"

namespace rousebeam {

// Owns one IPv4 datagram socket: every path out of a wake closes it.
class UdpSocket {
public:
    // Throws EIdSocketError when no socket can be opened.
    static UdpSocket OpenIpv4();

    void EnableBroadcast();
    // Sends the whole buffer as one datagram; throws on any failure or a short send. A non-zero
    // interfaceIndex sends it out of that interface, also to 255.255.255.255.
    void SendTo(std::span<const std::uint8_t> datagram, const Ipv4Address& address,
                std::uint16_t port, unsigned interfaceIndex = 0);

private:
    // Every way out, a move onto a live socket included, shuts the send side before the close.
    struct ShutdownAndClose {
        void operator()(int descriptor) const noexcept;
    };

    explicit UdpSocket(int descriptor) noexcept : socket_(descriptor) {}

    UniqueDescriptor<ShutdownAndClose> socket_;
};

}  // namespace rousebeam
