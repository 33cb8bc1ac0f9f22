#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rousebeam::test_support {

// A datagram receiver bound to one IPv4 address and port, for catching wakes
// in tests. Every receive has a timeout, so a missing datagram never hangs.
class UdpReceiver {
public:
    UdpReceiver(const std::string& address, std::uint16_t port);
    ~UdpReceiver();
    UdpReceiver(const UdpReceiver&) = delete;
    UdpReceiver& operator=(const UdpReceiver&) = delete;

    std::optional<std::vector<std::uint8_t>> Receive(std::chrono::milliseconds timeout);

private:
    int descriptor_ = -1;
};

std::string ToHex(const std::vector<std::uint8_t>& bytes);

// Descriptors open in this process, to prove that a wake leaves none behind.
int CountOpenDescriptors();

}  // namespace rousebeam::test_support
