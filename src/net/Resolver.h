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
// a numeric IPv6 address as they are, a name through the system's resolver: its IPv4
// addresses, or its IPv6 ones when it has none. Throws EIdSocketError with the wake's message when it names no host, and
// ELookupTimedOut when the resolver has not answered by the deadline: the lookup is then
// abandoned, not waited for, since glibc's own time-outs can add up to many times any bound.
// Clock::time_point::max() waits as long as the resolver takes.
std::vector<InetAddress> ResolveAll(std::string_view hostText, Clock::time_point deadline);

// Of one host text of ResolveEach.
struct Resolution {
    enum class Outcome { kResolved, kNotFound, kTimedOut };
    Outcome outcome = Outcome::kResolved;
    std::vector<InetAddress> addresses;
    std::string message;  // kNotFound: the resolver's own words
};

// Each host text resolved side by side, each under the same deadline, so that one that does not
// answer holds up none of the others.
std::vector<Resolution> ResolveEach(const std::vector<std::string>& hostTexts,
                                    Clock::time_point deadline);

}  // namespace rousebeam::net

namespace rousebeam::net {

// The reverse name of each address, looked up side by side; empty where none came by the
// deadline.
std::vector<std::string> ReverseNames(const std::vector<InetAddress>& addresses,
                                      Clock::time_point deadline);

}  // namespace rousebeam::net
