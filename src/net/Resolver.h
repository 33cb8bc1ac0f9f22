#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "common/Exception.h"
#include "net/InetAddress.h"

namespace rousebeam::net {

using Clock = std::chrono::steady_clock;

ROUSEBEAM_EXCEPTION_CLASS(ELookupTimedOut, Exception);

// The addresses of a host text, in the resolver's order: "localhost", a dotted IPv4 address and
// a numeric IPv6 address as they are, a name through the system's resolver (IPv4 only, as the
// wake resolves). Throws EIdSocketError with the wake's message when it names no host, and
// ELookupTimedOut when the resolver has not answered by the deadline: the lookup is then
// abandoned, not waited for, since glibc's own time-outs can add up to many times any bound.
// Clock::time_point::max() waits as long as the resolver takes.
std::vector<InetAddress> ResolveAll(std::string_view hostText, Clock::time_point deadline);

}  // namespace rousebeam::net

namespace rousebeam::net {

// The reverse name of each address, looked up side by side; empty where none came by the
// deadline.
std::vector<std::string> ReverseNames(const std::vector<InetAddress>& addresses,
                                      Clock::time_point deadline);

}  // namespace rousebeam::net
