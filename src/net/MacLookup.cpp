/*
 * Looks up one host's MAC. The host text must resolve to exactly one address, and Describe then
 * tells where that address lies. Depending on the kind of destination, the lookup throws an
 * EMacLookupFailure whose message is the whole line to show, returns this machine's own interface
 * MAC, or sweeps that single address on the interface Describe chose and reads the MAC the kernel
 * resolved. Both successful paths build their result through Found.
 */
#include "net/MacLookup.h"

#include <sys/socket.h>

#include "net/Destination.h"
#include "net/Resolver.h"
#include "net/Sweep.h"
#include "wake/MacText.h"

namespace rousebeam::net {
namespace {

// For IPv4 with a known network, the subnet text is that network's directed broadcast, where a
// wake would go. For IPv6, or when Describe gave no network, it is the address itself.
MacOfHost Found(const InetAddress& address, const MacAddress& mac, const Destination& where) {
    MacOfHost host;
    host.address = address;
    host.mac = mac;
    host.macText = MacNotation(mac);
    host.subnetText = address.family == AF_INET && where.network
                          ? AddressText(BroadcastOf(*where.network))
                          : AddressText(address);
    host.interfaceName = where.interfaceName;
    return host;
}

}  // namespace

MacOfHost LookUpMac(NetworkState& state, std::string_view hostText, Clock::time_point deadline) {
    const std::string shown(hostText);
    const std::vector<InetAddress> addresses = ResolveAll(hostText, deadline);
    // Several addresses are refused rather than one being picked, and the message lists them all,
    // separated by commas.
    if (addresses.size() > 1) {
        std::string list;
        for (const InetAddress& address : addresses) {
            list += (list.empty() ? "" : ", ") + AddressText(address);
        }
        throw EMacLookupFailure(shown + " resolves to several addresses (" + list +
                                "): give the one to look up");
    }
    const InetAddress address = addresses.front();
    const Destination where = Describe(state, address, 0);
    switch (where.kind) {
        case Destination::Kind::kUnreachable:
            throw EMacLookupFailure(shown + ": no route to " + AddressText(address));
        case Destination::Kind::kBehindRouter:
            throw EMacLookupFailure(shown +
                                    ": its MAC cannot be seen from here: it is reached "
                                    "through the router " +
                                    AddressText(*where.gateway) + " on " + where.interfaceName);
        case Destination::Kind::kLimitedBroadcast:
        case Destination::Kind::kDirectedBroadcast:
        case Destination::Kind::kMulticast:
            throw EMacLookupFailure(shown + " is a broadcast or multicast address, not a host");
        case Destination::Kind::kThisMachine: {
            const std::optional<Link> link = state.FindLink(where.interfaceIndex);
            // A loopback interface, or one without a link address, has no MAC to give.
            if (!link || !link->mac || link->loopback) {
                throw EMacLookupFailure(shown + " is this machine, on an interface without a MAC");
            }
            return Found(address, *link->mac, where);
        }
        case Destination::Kind::kSingleHost:
            break;
    }
    // Only kSingleHost reaches this sweep, which asks for the one address on the interface
    // Describe found.
    SweepSettings settings;
    settings.evidence = Evidence::kAnyValid;
    const std::vector<SweepResult> results =
        Sweep(state, where.interfaceIndex, {address}, deadline, settings);
    const SweepResult& result = results.front();
    // A failed address resolution ends the lookup: the kernel has asked three times.
    if (result.outcome != SweepResult::Outcome::kAnswered || !result.entry || !result.entry->mac) {
        throw EMacLookupFailure(shown + " did not answer on " + where.interfaceName);
    }
    return Found(address, *result.entry->mac, where);
}

}  // namespace rousebeam::net
