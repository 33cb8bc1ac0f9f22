#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "wake/HostAddress.h"

namespace rousebeam {

// Owns one IPv4 datagram socket: every path out of a wake closes it.
class UdpSocket {
public:
    // Throws EIdSocketError when no socket can be opened.
    static UdpSocket OpenIpv4();

    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    void EnableBroadcast();
    // Sends the whole buffer as one datagram; throws on any failure or a short send.
    void SendTo(std::span<const std::uint8_t> datagram, const Ipv4Address& address,
                std::uint16_t port);

    int Descriptor() const noexcept { return descriptor_; }
    int Release() noexcept;

private:
    explicit UdpSocket(int descriptor) noexcept : descriptor_(descriptor) {}
    void Close() noexcept;

    int descriptor_ = -1;
};

}  // namespace rousebeam
