/*
 * Runs --scan. It picks the networks to sweep, either the one network named or every local one of
 * the chosen interface, and sweeps them until a single deadline. It then prints each answering
 * host with its reverse name and any saved machine names that share its MAC. Each part of the
 * sweep left undone is reported on standard error, and the exit status tells whether the scan was
 * complete. The --timeout deadline also bounds the reverse lookups, which get at most one second
 * after the sweep.
 */
#include "cli/ScanCommand.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>

#include "cli/Commands.h"
#include "cli/RowPrinter.h"
#include "machines/IniFile.h"
#include "machines/ListEncoding.h"
#include "machines/MachineKeys.h"
#include "net/LocalNetworks.h"
#include "net/ReverseNames.h"
#include "wake/MacText.h"

namespace rousebeam::cli {
namespace {

// Reverse lookups get at most this long after the sweep, or less if the overall deadline is
// nearer.
constexpr auto kReverseNameBound = std::chrono::milliseconds(1000);

// The saved names by MAC, for the scan's last field.
std::multimap<net::MacAddress, std::string> SavedNamesByMac(const MachineListFiles& list) {
    // A multimap because several saved machines may share one MAC; each of them becomes its own
    // output row.
    std::multimap<net::MacAddress, std::string> byMac;
    // Only values[0], the MAC, is used here.
    for (const SectionValues& section : CommandStore(list).ReadSections({kMacKey, kSubnetKey})) {
        try {
            // The saved text goes through the same conversion a wake uses, so a MAC in any
            // accepted notation is keyed by its decoded value and matches the scanned one.
            byMac.emplace(DecodeMacText(MacTextToSend(ShownText(section.values[0]))),
                          ShownText(section.name));
        } catch (const Exception&) {
            // A MAC that no wake could use matches no host either.
        }
    }
    return byMac;
}

// The networks to scan: the one given, or every local one (of --interface).
std::vector<net::LocalNetwork> NetworksToScan(net::NetworkState& state, const Options& options,
                                              const std::optional<net::Link>& chosen) {
    // Without a network argument every local network is scanned. An empty result is an error,
    // which names the interface if one was chosen.
    if (options.names.empty()) {
        std::vector<net::LocalNetwork> networks = net::LocalNetworks(state, chosen);
        if (networks.empty()) {
            throw std::runtime_error(
                chosen ? "--interface: the network interface '" + chosen->name +
                             "' has no IPv4 address"
                       : std::string("no network interface that is up has an IPv4 network"));
        }
        return networks;
    }
    const std::string& text = options.names.front();
    const std::optional<net::Ipv4Network> given = net::ParseIpv4Network(text);
    if (!given) {
        throw UsageError("--scan needs a network such as 192.0.2.0/24, not '" + text + "'");
    }
    // The local network holding the given one supplies the other fields. Base and prefix are then
    // set to those given, so only the range asked is swept.
    std::optional<net::LocalNetwork> holding =
        net::NetworkHolding(state, given->network, given->prefixLength, chosen);
    if (!holding) {
        throw std::runtime_error(net::NetworkText(*given) +
                                 " is not a network of a local interface");
    }
    holding->base = given->network;
    holding->prefixLength = given->prefixLength;
    return {*holding};
}

void PrintHosts(const Options& options, const MachineListFiles& list, const net::ScanResult& result,
                net::Clock::time_point deadline, Output& output) {
    const auto savedNames = SavedNamesByMac(list);
    std::vector<net::InetAddress> answered;
    // Reverse names are looked up for all hosts at once, and the result is indexed in step with
    // result.hosts.
    std::ranges::transform(result.hosts, std::back_inserter(answered), &net::FoundHost::address);
    const std::vector<std::string> reverseNames =
        net::ReverseNames(answered, std::min(deadline, net::Clock::now() + kReverseNameBound));
    RowPrinter printer(options, {"address", "mac", "reverse_name", "saved_name"}, output);
    for (std::size_t i = 0; i < result.hosts.size(); ++i) {
        const net::FoundHost& host = result.hosts[i];
        ScanRow row{net::AddressText(host.address), MacNotation(host.mac), reverseNames[i], ""};
        const auto [first, last] = savedNames.equal_range(host.mac);
        // A host with no saved name still gets one row, with an empty last field. A host whose MAC
        // has two saved names gets two rows that differ only in that field.
        if (first == last) {
            printer.Print(row);
        }
        for (auto named = first; named != last; ++named) {
            row.saved_name = named->second;
            printer.Print(row);
        }
    }
    // Finish runs even when no host answered, so a csv or json document is always closed.
    printer.Finish();
}

}  // namespace

std::string NotAskedText(const net::NotAsked& notAsked, std::chrono::seconds timeout) {
    // Only this reason comes without a network, so network is dereferenced only after this check.
    if (notAsked.reason == net::NotAskedReason::kNoLocalNetwork) {
        return "no local IPv4 network to scan";
    }
    const net::LocalNetwork& network = *notAsked.network;
    std::string text = net::NetworkText({network.base, network.prefixLength});
    switch (notAsked.reason) {
        case net::NotAskedReason::kInterfaceDown:
            return text + " not asked: its interface " + VisibleText(network.interfaceName) +
                   " is down";
        case net::NotAskedReason::kTooLarge: {
            // For kTooLarge the message suggests a smaller network around this machine's own
            // address.
            const net::LocalNetwork part = net::PartAroundOwnAddress(network);
            return text + " has " + std::to_string(net::HostCount(network.prefixLength)) +
                   " addresses, more than " + std::to_string(net::kMostAddressesSwept) +
                   ": give a part of it, such as " +
                   net::NetworkText({part.base, part.prefixLength});
        }
        default:
            break;
    }
    text += ": " + std::to_string(notAsked.addresses) + " address" +
            (notAsked.addresses == 1 ? "" : "es") + " not decided, from " +
            net::AddressText(*notAsked.firstAddress) + ": ";
    switch (notAsked.reason) {
        case net::NotAskedReason::kTableFull:
            return text + "the kernel's neighbour table was full";
        case net::NotAskedReason::kStopped:
            return text + "stopped";
        // Any other reason is taken as the deadline running out, and the message gives --timeout
        // in seconds.
        default:
            return text + "the timeout of " + std::to_string(timeout.count()) + " s came first";
    }
}

int ScanExitStatus(const net::ScanResult& result) {
    return result.Complete() ? 0 : 1;
}

// The deadline is fixed before the interface lookup, so the sweep, the reverse names and
// everything between share the one --timeout.
int ScanNetworks(const Options& options, const MachineListFiles& list, Output& output) {
    const auto deadline = net::Clock::now() + options.timeout;
    net::NetworkState state;
    const std::optional<net::Link> chosen = ChosenLink(state, options.interfaceName);
    const std::vector<net::LocalNetwork> networks = NetworksToScan(state, options, chosen);
    // A default-constructed stop_token has no stop state, so nothing stops this sweep before the
    // deadline.
    const net::ScanResult result =
        net::ScanLocalNetworks(state, networks, deadline, std::stop_token());
    PrintHosts(options, list, result, deadline, output);
    // Parts left unasked are reported after all the rows, each on its own line on standard error.
    for (const net::NotAsked& notAsked : result.notAsked) {
        output.PrintFailure(NotAskedText(notAsked, options.timeout));
    }
    return ScanExitStatus(result);
}

}  // namespace rousebeam::cli
