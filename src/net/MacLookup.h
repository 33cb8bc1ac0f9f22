#pragma once

#include <string>
#include <string_view>

#include "common/Exception.h"
#include "net/Clock.h"
#include "net/NetworkState.h"

namespace rousebeam::net {

// The MAC of a host cannot be learned from here; the message is the whole line to show.
ROUSEBEAM_EXCEPTION_CLASS(EMacLookupFailure, Exception);

// What the window's fields want for a host that is up: its MAC, and where a wake for it goes.
struct MacOfHost {
    InetAddress address;
    MacAddress mac{};
    std::string macText;        // "00-1A-2B-3C-4D-5E", as the window writes it
    std::string subnetText;     // the directed broadcast of its network (IPv6: its address)
    std::string interfaceName;  // through which it answered
};

// Resolves the host text (a name, an IPv4 or IPv6 address), makes the kernel ask for its link
// address and reads the answer from the neighbour table. An address of this machine gives its
// own interface's MAC. Throws EMacLookupFailure when the host resolves to several addresses,
// is behind a router, or does not answer by the deadline; the resolver's own exceptions pass.
MacOfHost LookUpMac(NetworkState& state, std::string_view hostText, Clock::time_point deadline);

}  // namespace rousebeam::net
