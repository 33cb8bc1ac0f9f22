#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/FileDescriptor.h"

namespace rousebeam::test_support {

// A datagram receiver bound to one IPv4 address and port, for catching wakes
// in tests. Every receive has a timeout, so a missing datagram never hangs.
class UdpReceiver {
public:
    UdpReceiver(const std::string& address, std::uint16_t port);

    std::optional<std::vector<std::uint8_t>> Receive(std::chrono::milliseconds timeout);

private:
    FileDescriptor socket_;
};

std::string ToHex(const std::vector<std::uint8_t>& bytes);

// Descriptors open in this process, to prove that a wake leaves none behind.
int CountOpenDescriptors();

}  // namespace rousebeam::test_support
