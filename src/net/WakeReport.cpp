/*
 * Explains a wake before and after it is sent. ReportWake asks Describe where the datagram will go
 * and adds warnings with suggestions that would reach the machine. WatchDelivery subscribes to
 * neighbour changes before calling send. It then follows the next hop's entry until DeliveryKindOf
 * calls it left or dropped, or the bounded time or a stop request ends the watch.
 */
#include "net/WakeReport.h"

#include <linux/neighbour.h>
#include <sys/socket.h>

#include <algorithm>

#include "net/NeighbourWatch.h"

namespace rousebeam::net {
namespace {

std::optional<Neighbour> EntryOf(NetworkState& state, const InetAddress& address,
                                 unsigned interfaceIndex) {
    for (Neighbour& entry : state.Neighbours(address.family, interfaceIndex)) {
        // Entries are matched with the scope removed from both addresses.
        if (WithoutScope(entry.address) == WithoutScope(address)) {
            return std::move(entry);
        }
    }
    return std::nullopt;
}

// What would reach a machine that does not answer for its address: the whole network.
std::vector<WakeSuggestion> SuggestionsFor(const Destination& where) {
    std::vector<WakeSuggestion> suggestions;
    if (where.address.IsIpv4()) {
        if (where.network) {
            suggestions.push_back({WakeSuggestion::Kind::kDirectedBroadcast,
                                   BroadcastOf(*where.network), where.interfaceName});
        }
        suggestions.push_back(
            {WakeSuggestion::Kind::kInterface, std::nullopt, where.interfaceName});
    } else {
        suggestions.push_back({WakeSuggestion::Kind::kAllNodes, std::nullopt, where.interfaceName});
    }
    return suggestions;
}

}  // namespace

WakeReport ReportWake(NetworkState& state, const InetAddress& address, unsigned interfaceIndex) {
    WakeReport report{Describe(state, address, interfaceIndex), {}};
    const Destination& where = report.where;
    // No interface was chosen, so the limited broadcast leaves by the one interface the route
    // picks.
    if (where.kind == Destination::Kind::kLimitedBroadcast && interfaceIndex == 0) {
        const std::vector<BroadcastNetwork> networks = BroadcastNetworks(state);
        WakeWarning warning{WakeWarning::Kind::kLimitedBroadcastOneOfSeveral,
                            address,
                            where.interfaceName,
                            std::nullopt,
                            {}};
        for (const BroadcastNetwork& network : networks) {
            // The interface it already leaves by is not suggested again.
            if (network.link.index == where.interfaceIndex) {
                continue;
            }
            warning.suggestions.push_back({WakeSuggestion::Kind::kDirectedBroadcast,
                                           BroadcastOf(network.network), network.link.name});
            warning.suggestions.push_back(
                {WakeSuggestion::Kind::kInterface, std::nullopt, network.link.name});
        }
        // Only warned with two or more broadcast networks. With two networks, one of them the
        // route's own, the warning carries two suggestions for the other network.
        if (networks.size() >= 2) {
            report.warnings.push_back(std::move(warning));
        }
    } else if (where.kind == Destination::Kind::kBehindRouter) {
        report.warnings.push_back(
            {WakeWarning::Kind::kBehindRouter, address, where.interfaceName, where.gateway, {}});
    }
    return report;
}

Delivery::Kind DeliveryKindOf(const std::optional<Neighbour>& entry, bool failedSinceSend) {
    if (entry && HasValidAddress(*entry)) {
        // STALE, DELAY and PROBE entries are used at once: the datagram left for that MAC.
        return Delivery::Kind::kLeft;
    }
    // The failure has to have come after the send. An entry without a link address and no failure
    // stays undecided.
    if (failedSinceSend) {
        return Delivery::Kind::kDropped;
    }
    return Delivery::Kind::kUndecided;
}

Delivery WatchDelivery(NetworkState& state, const Destination& where,
                       const std::function<void()>& send, Clock::time_point deadline,
                       std::stop_token stop) {
    Delivery delivery;
    delivery.interfaceName = where.interfaceName;
    // Behind a router it is the gateway whose MAC must be resolved.
    delivery.nextHop = where.gateway.value_or(where.address);
    const bool unicast = where.kind == Destination::Kind::kSingleHost ||
                         where.kind == Destination::Kind::kBehindRouter;
    // The kind stays at its default, kNotWatched.
    if (!unicast) {
        send();
        return delivery;  // kNotWatched
    }
    // Subscribed before the send, so a change caused by the send is not missed.
    NeighbourWatch watch(where.address.family);
    send();
    // The watch never runs past the caller's deadline, and never more than kDeliveryWatchTime
    // after the send.
    const Clock::time_point until = std::min(deadline, Clock::now() + kDeliveryWatchTime);
    std::optional<Neighbour> entry = EntryOf(state, delivery.nextHop, where.interfaceIndex);
    bool failed = false;
    // An entry that already holds a link address decides kLeft without waiting.
    delivery.kind = DeliveryKindOf(entry, failed);
    while (delivery.kind == Delivery::Kind::kUndecided) {
        const NeighbourWatch::Woken woken =
            watch.Wait(until, stop, [&](const NeighbourChange& change) {
                if (WithoutScope(change.entry.address) != WithoutScope(delivery.nextHop) ||
                    change.entry.interfaceIndex != where.interfaceIndex) {
                    return;
                }
                entry = change.entry;
                // failed stays set: a removal or a FAILED state seen once after the send decides
                // kDropped, even if a later change comes.
                failed = failed || change.removed || (change.entry.state & NUD_FAILED) != 0;
            });
        // Either ending leaves the kind kUndecided.
        if (woken == NeighbourWatch::Woken::kTimedOut || woken == NeighbourWatch::Woken::kStopped) {
            break;
        }
        if (woken == NeighbourWatch::Woken::kLost) {
            // Notifications were lost, so the entry is read again from the kernel.
            entry = EntryOf(state, delivery.nextHop, where.interfaceIndex);
        }
        delivery.kind = DeliveryKindOf(entry, failed);
    }
    if (delivery.kind == Delivery::Kind::kLeft) {
        // kLeft is only decided with an entry that holds a valid address.
        delivery.mac = entry->mac;
    } else if (delivery.kind == Delivery::Kind::kDropped) {
        delivery.suggestions = SuggestionsFor(where);
    }
    return delivery;
}

}  // namespace rousebeam::net
