#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Exception.h"
#include "net/Clock.h"
#include "net/InetAddress.h"

namespace rousebeam::net {

ROUSEBEAM_EXCEPTION_CLASS(ELookupTimedOut, Exception);

// The addresses of a host text, in the resolver's order: "localhost", a dotted IPv4 address and
// a numeric IPv6 address as they are, a name through the system's resolver: its IPv4
// addresses, or its IPv6 ones when it has none. Throws EIdSocketError with the wake's message when
// it names no host, and ELookupTimedOut when the resolver has not answered by the deadline: the
// lookup is then abandoned, not waited for, since glibc's own time-outs can add up to many times
// any bound. Clock::time_point::max() waits as long as the resolver takes.
std::vector<InetAddress> ResolveAll(std::string_view hostText, Clock::time_point deadline);

// Of one host text of Resolutions.
struct Resolution {
    enum class Outcome { kResolved, kNotFound, kTimedOut };
    Outcome outcome = Outcome::kResolved;
    std::vector<InetAddress> addresses;
    std::string message;  // kNotFound: the resolver's own words
};

// Host texts resolved side by side, each under the same deadline, handed over as each ends, so
// that one that does not answer holds up none of the others. Numbers are resolved at once; each
// name on a thread of its own that ends by the deadline and may outlive this object.
class Resolutions {
public:
    Resolutions(const std::vector<std::string>& hostTexts, Clock::time_point deadline);
    ~Resolutions();
    Resolutions(const Resolutions&) = delete;
    Resolutions& operator=(const Resolutions&) = delete;

    // Readable when some have ended since the last TakeEnded.
    int Descriptor() const;
    // Those that ended since the last call, each with its index in hostTexts.
    std::vector<std::pair<std::size_t, Resolution>> TakeEnded();
    bool AllTaken() const { return taken_ == count_; }

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::size_t count_ = 0;
    std::size_t taken_ = 0;
};

}  // namespace rousebeam::net
