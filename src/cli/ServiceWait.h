#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace rousebeam::cli {

enum class WaitResult {
    kAnswered,
    kNotAnswered,  // the host resolved at least once, but accepted no connection
    kNotResolved,  // the host never resolved, so no connection was ever tried
};

// Tries a TCP connection to the host once a second until one is accepted or the time is up.
// The host is resolved as the wake resolves it, anew for each try, since a woken machine's
// name often appears only once it has asked for its address.
WaitResult WaitForService(std::string_view host, std::uint16_t port, std::chrono::seconds timeout);

}  // namespace rousebeam::cli
