#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "net/NetworkState.h"
#include "net/Resolver.h"

namespace rousebeam::net {

// Which neighbour entries count as an answer.
enum class Evidence {
    kAnyValid,   // any link address the kernel still uses: enough to learn a MAC
    kReachable,  // the kernel holds it confirmed (REACHABLE), or it was confirmed afresh
    kFresh,      // REACHABLE, confirmed during the sweep or at most kFreshness before it
};
inline constexpr std::chrono::seconds kFreshness{5};

struct SweepSettings {
    Evidence evidence = Evidence::kReachable;
    // How long an address without a link address gets to answer. An address that has not
    // answered by then counts as silent, although the kernel may still be asking.
    std::chrono::milliseconds answerWindow{1000};
    // Addresses whose resolution failed are asked again until the window ends.
    bool askAgainAfterFailure = false;
    std::size_t mostUnresolved = 128;
    // An entry with a link address that is not yet evidence (an old STALE entry, say): whether
    // to keep sending to it until the kernel's own probes confirm or fail it. Null: always.
    std::function<bool(const MacAddress&)> waitForOldEntry;
    // Told of each answer as it comes.
    std::function<void(const Neighbour&)> answered;
};

struct SweepResult {
    enum class Outcome { kAnswered, kSilent, kUndecided };
    InetAddress address;
    Outcome outcome = Outcome::kUndecided;
    std::optional<Neighbour> entry;  // the kernel's entry when it was decided, if any
};

// Makes the kernel resolve each address by sending it an empty UDP datagram to the discard port
// (9), which any user may do, and reads the answers from the neighbour table. At most
// mostUnresolved addresses wait for their answers at once, and never more than the neighbour
// table has room for beside its other entries (gc_thresh3), since every program shares it.
// Stops as soon as every address is decided, or at the deadline. Results in the given order.
std::vector<SweepResult> Sweep(NetworkState& state, unsigned interfaceIndex,
                               const std::vector<InetAddress>& addresses,
                               Clock::time_point deadline, const SweepSettings& settings);

// Room the kernel's neighbour table of that family still has for new entries.
std::size_t NeighbourTableRoom(NetworkState& state, int family);

}  // namespace rousebeam::net
