/*
 * Scans IPv4 networks for hosts that answer, with one Sweep per interface. PlanSweeps first sets
 * aside networks that are down or too large. It groups the rest by interface and merges their
 * addresses into one set, so an address in overlapping networks is asked once. During each sweep,
 * found hosts and progress go to the callbacks as they come, and progress adds up across
 * interfaces. Addresses that neither answered nor stayed silent are counted as not asked, by
 * reason and network. The hosts are sorted by address at the end.
 */
#include "net/LocalScan.h"

#include <algorithm>
#include <map>
#include <set>

#include "net/Sweep.h"

namespace rousebeam::net {
namespace {

// The networks of one interface, swept together.
struct InterfaceSweep {
    std::vector<LocalNetwork> networks;
    std::set<InetAddress> addresses;  // of all of them
};

// The narrowest of the networks that holds the address; the first when none does.
const LocalNetwork& Holding(const std::vector<LocalNetwork>& networks, const InetAddress& address) {
    // A network that holds the address ranks prefix+1, so even a /0 outranks one that does not.
    // max_element keeps the first of equal ranks, which is the first network when none holds the
    // address. Every sweep has at least one network.
    const auto rank = [&](const LocalNetwork& network) {
        return OnNetwork(address, network.base, network.prefixLength) ? network.prefixLength + 1
                                                                      : 0;
    };
    return *std::ranges::max_element(networks, {}, rank);
}

void NoteNotAsked(ScanResult& result, NotAskedReason reason, const LocalNetwork& network,
                  const InetAddress& address) {
    // Merges entries with the same reason and network into one count. The first address noted
    // stays as the example.
    for (NotAsked& entry : result.notAsked) {
        if (entry.reason == reason && entry.network && *entry.network == network) {
            ++entry.addresses;
            return;
        }
    }
    result.notAsked.push_back({reason, network, 1, address});
}

// Groups what can be swept by interface; the rest is noted as not asked.
std::map<unsigned, InterfaceSweep> PlanSweeps(NetworkState& state,
                                              const std::vector<LocalNetwork>& networks,
                                              ScanResult& result) {
    const std::set<InetAddress> own = OwnAddresses(state);
    std::map<unsigned, InterfaceSweep> sweeps;
    for (const LocalNetwork& network : networks) {
        const std::uint64_t count = HostCount(network.prefixLength);
        if (!network.interfaceUp || count > kMostAddressesSwept) {
            result.notAsked.push_back(
                {count > kMostAddressesSwept ? NotAskedReason::kTooLarge
                                             : NotAskedReason::kInterfaceDown,
                 network, static_cast<std::size_t>(count),
                 HostAddresses(network.base, std::max(network.prefixLength, 30U)).front()});
            continue;
        }
        // std::map runs the sweeps in ascending interface index.
        InterfaceSweep& sweep = sweeps[network.interfaceIndex];
        sweep.networks.push_back(network);
        const std::vector<InetAddress> addresses = AddressesToSweep(network, own);
        sweep.addresses.insert(addresses.begin(), addresses.end());
    }
    return sweeps;
}

}  // namespace

ScanResult ScanLocalNetworks(NetworkState& state, const std::vector<LocalNetwork>& networks,
                             Clock::time_point deadline, std::stop_token stop,
                             const ScanCallbacks& callbacks) {
    ScanResult result;
    // Empty input gives a single kNoLocalNetwork entry and no sweep.
    if (networks.empty()) {
        result.notAsked.push_back({NotAskedReason::kNoLocalNetwork, std::nullopt, 0, std::nullopt});
        return result;
    }
    const std::map<unsigned, InterfaceSweep> sweeps = PlanSweeps(state, networks, result);
    ScanProgress progress;
    for (const auto& [index, sweep] : sweeps) {
        // The total is fixed before any sweep, from the merged address sets.
        progress.total += sweep.addresses.size();
    }
    ScanProgress before;
    for (const auto& [index, planned] : sweeps) {
        const InterfaceSweep& sweep = planned;  // a lambda may not name a structured binding
        SweepSettings settings;
        settings.evidence = Evidence::kReachable;
        settings.silentAfterSecondTry = true;
        settings.stop = stop;
        // Runs inside Sweep as each answer arrives. The host goes to callbacks.found before it is
        // stored.
        settings.answered = [&](const Neighbour& entry) {
            FoundHost host{entry.address, *entry.mac, Holding(sweep.networks, entry.address)};
            if (callbacks.found) {
                callbacks.found(host);
            }
            result.hosts.push_back(std::move(host));
        };
        // sent and decided count within this sweep. Adding the earlier sweeps' totals keeps the
        // reported progress rising across interfaces.
        settings.progress = [&](std::size_t sent, std::size_t decided) {
            progress.asked = before.asked + sent;
            progress.decided = before.decided + decided;
            if (callbacks.progress) {
                callbacks.progress(progress);
            }
        };
        // Copied from the set, so the addresses go out in ascending order.
        const std::vector<InetAddress> addresses(sweep.addresses.begin(), sweep.addresses.end());
        for (const SweepResult& swept : Sweep(state, index, addresses, deadline, settings)) {
            if (swept.outcome == SweepResult::Outcome::kAnswered ||
                swept.outcome == SweepResult::Outcome::kSilent) {
                continue;
            }
            // Decided once the sweep has returned, so every unfinished address of one sweep shares
            // a reason: stopped if a stop was requested by then, timed out otherwise.
            const NotAskedReason reason =
                stop.stop_requested() ? NotAskedReason::kStopped : NotAskedReason::kTimedOut;
            NoteNotAsked(result, reason, Holding(sweep.networks, swept.address), swept.address);
        }
        // Takes a snapshot of the totals, the base the next interface's progress is added to.
        before = progress;
    }
    // Hosts arrive in the order they answered and are sorted by address here.
    std::sort(result.hosts.begin(), result.hosts.end(),
              [](const FoundHost& a, const FoundHost& b) { return a.address < b.address; });
    return result;
}

}  // namespace rousebeam::net
