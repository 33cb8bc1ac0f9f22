#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace rousebeam::cli {

// Tries a TCP connection to the host once a second until one is accepted (true) or the time is
// up (false). The host is resolved as the wake resolves it, anew for each try, since a woken
// machine's name often appears only once it has asked for its address.
bool WaitForService(std::string_view host, std::uint16_t port, std::chrono::seconds timeout);

}  // namespace rousebeam::cli
