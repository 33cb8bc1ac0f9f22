/*
 * Runs the network commands. It describes where a wake leaves and warns when it may not arrive,
 * prints lookup rows, sweeps local IPv4 networks for hosts that answer (ScanNetworks) and decides
 * whether saved machines are up (CheckStatus). Scan and status both collect interface networks as
 * LocalNetwork values, drop this machine's own addresses and hand the rest to net::Sweep, bounded
 * by one deadline taken from options.timeout at the start. Status groups machines by the network
 * holding their subnet, so each network is swept once and every machine reads its state from that
 * sweep's results. RowPrinter prints tab-separated rows itself, or passes them to a RecordWriter
 * for other formats.
 */
#include "cli/NetworkCommands.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "cli/Commands.h"
#include "machines/IniFile.h"
#include "machines/ListEncoding.h"
#include "machines/MachineKeys.h"
#include "net/Destination.h"
#include "net/MacLookup.h"
#include "net/Resolver.h"
#include "net/Sweep.h"
#include "wake/MacText.h"
#include "wake/WakeErrors.h"

namespace rousebeam::cli {
namespace {

// A sweep sends to every address of a network, so a larger one must be asked for in parts.
constexpr std::uint64_t kMostAddressesSwept = 1024;
// Reverse lookups of a scan stop at this bound after the sweep, or at the scan's deadline when
// that comes sooner.
constexpr auto kReverseNameBound = std::chrono::milliseconds(1000);

using net::AddressText;
using net::InetAddress;

// The timeout as failures show it, e.g. 5 seconds gives "5 s".
std::string Seconds(std::chrono::seconds timeout) {
    return std::to_string(timeout.count()) + " s";
}

// The phrase after the colon of DescribeWake's line; the network is named by its text when the
// destination knows it, else as "its network".
std::string KindText(const net::Destination& where) {
    using Kind = net::Destination::Kind;
    const std::string network = where.network ? net::NetworkText(*where.network) : "its network";
    switch (where.kind) {
        case Kind::kLimitedBroadcast:
            return "the limited broadcast";
        case Kind::kDirectedBroadcast:
            return "the directed broadcast of " + network;
        case Kind::kSingleHost:
            return "a single host on " + network;
        case Kind::kBehindRouter:
            return "an address behind the router " + AddressText(*where.gateway);
        case Kind::kThisMachine:
            return "an address of this machine";
        case Kind::kMulticast:
            return "an IPv6 multicast group";
        // Unreachable leaves the switch and, like any kind not listed, gives "no route from here".
        case Kind::kUnreachable:
            break;
    }
    return "no route from here";
}

// Warns only when this machine has two or more broadcast networks; the warning lists every other
// network's broadcast address with its interface, as the two ways to reach it.
void WarnAboutLimitedBroadcast(net::NetworkState& state, const net::Destination& where,
                               std::vector<std::string>& warnings) {
    const std::vector<net::BroadcastNetwork> networks = net::BroadcastNetworks(state);
    if (networks.size() < 2) {
        return;
    }
    std::string others;
    for (const net::BroadcastNetwork& network : networks) {
        // The network the broadcast leaves by is skipped: the warning names only the ones it
        // misses.
        if (network.link.index == where.interfaceIndex) {
            continue;
        }
        others += (others.empty() ? "" : ", ") + AddressText(net::BroadcastOf(network.network)) +
                  " or --interface " + VisibleText(network.link.name);
    }
    warnings.push_back("255.255.255.255 leaves by " + VisibleText(where.interfaceName) +
                       " only; for the other networks use " + others);
}

// Silent when the outgoing interface has a neighbour entry for the address holding a valid link
// address; otherwise warns, naming the entry's state.
void WarnAboutSingleHost(net::NetworkState& state, const net::Destination& where,
                         std::vector<std::string>& warnings) {
    InetAddress wanted = where.address;
    // Scopes are cleared on both sides so an entry matches the address whatever scope id either
    // carries.
    wanted.scope = 0;
    // Shown when no entry for the address exists at all.
    std::string entryState = "none";
    for (const net::Neighbour& entry :
         state.Neighbours(where.address.family, where.interfaceIndex)) {
        InetAddress plain = entry.address;
        plain.scope = 0;
        if (plain == wanted) {
            if (net::HasValidAddress(entry)) {
                return;
            }
            entryState = net::NeighbourStateText(entry.state);
            break;
        }
    }
    std::string warning = AddressText(where.address) + " has no usable neighbour entry on " +
                          VisibleText(where.interfaceName) + " (" + entryState + ")" +
                          ": a sleeping machine answers no address resolution, so the datagram "
                          "may never leave";
    // A directed broadcast is suggested only for IPv4 and only when the destination's network is
    // known.
    if (where.network && where.address.IsIpv4()) {
        warning += "; the directed broadcast of " + net::NetworkText(*where.network) + " is " +
                   AddressText(net::BroadcastOf(*where.network));
    }
    warnings.push_back(warning);
}

// The host addresses of an IPv4 network, without its network and broadcast addresses.
std::vector<InetAddress> HostAddresses(const InetAddress& base, unsigned prefixLength) {
    // Size is 2^(32 - prefix). For /24: size 256, first is base + 1 and count 254, so .1 to .254.
    // For /31 and /32 all 2 or 1 addresses are kept, as they have no network or broadcast address
    // to skip.
    const std::uint64_t size = std::uint64_t{1} << (32 - prefixLength);
    std::uint32_t first = (std::uint32_t{base.bytes[0]} << 24) |
                          (std::uint32_t{base.bytes[1]} << 16) |
                          (std::uint32_t{base.bytes[2]} << 8) | base.bytes[3];
    std::uint64_t count = size;
    if (prefixLength <= 30) {
        ++first;
        count -= 2;
    }
    std::vector<InetAddress> addresses;
    addresses.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        // The sum is taken in 64 bits, then cut to 32 before splitting into bytes.
        const auto value = static_cast<std::uint32_t>(first + i);
        addresses.push_back(InetAddress::FromIpv4(
            {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
             static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)}));
    }
    return addresses;
}

// The same count as HostAddresses without building the list, so a large network can be refused
// before anything is allocated.
std::uint64_t HostCount(unsigned prefixLength) {
    const std::uint64_t size = std::uint64_t{1} << (32 - prefixLength);
    return prefixLength <= 30 ? size - 2 : size;
}

// A network on one interface to sweep.
struct LocalNetwork {
    // Interface index and name, the network's base address and prefix, and this machine's own
    // address on it.
    unsigned interfaceIndex = 0;
    std::string interfaceName;
    InetAddress base;
    unsigned prefixLength = 0;
    InetAddress own;  // this machine's address on it

    std::string Text() const { return AddressText(base) + '/' + std::to_string(prefixLength); }
    // Ordered by interface, base and prefix only, so it can key std::map; two own addresses on one
    // network of one interface give one key.
    friend bool operator<(const LocalNetwork& a, const LocalNetwork& b) {
        return std::tie(a.interfaceIndex, a.base, a.prefixLength) <
               std::tie(b.interfaceIndex, b.base, b.prefixLength);
    }
};

// Suggests a /22, whose 1022 host addresses fit under kMostAddressesSwept of 1024.
std::string TooLarge(const LocalNetwork& network) {
    // A part around this machine's own address is what a user most likely means.
    const InetAddress part = net::NetworkOf(network.own, 22);
    return network.Text() + " has " + std::to_string(HostCount(network.prefixLength)) +
           " addresses, more than " + std::to_string(kMostAddressesSwept) +
           ": give a part of it, such as " + AddressText(part) + "/22";
}

// Interface names by index; for a repeated index emplace keeps the first name.
std::map<unsigned, std::string> LinkNames(net::NetworkState& state) {
    std::map<unsigned, std::string> names;
    for (const net::Link& link : state.Links()) {
        names.emplace(link.index, link.name);
    }
    return names;
}

// The IPv4 networks of an interface named on the command line, which must be up.
std::optional<net::Link> ChosenLink(net::NetworkState& state, const std::string& name) {
    // No --interface given: nullopt, and callers then consider every interface.
    if (name.empty()) {
        return std::nullopt;
    }
    for (net::Link& link : state.Links()) {
        if (link.name == name) {
            // A down interface is a runtime failure, while an unknown name is a usage error.
            if (!link.up) {
                throw std::runtime_error("--interface: the network interface '" +
                                         VisibleText(name) + "' is down");
            }
            return std::move(link);
        }
    }
    throw UsageError("--interface: no network interface named '" + name + "'");
}

// With a chosen link, every IPv4 address of that link counts whatever its flags; otherwise only
// links that are up, broadcast-capable and not loopback. Each address gives its own network, so an
// interface with two addresses yields two entries.
std::vector<LocalNetwork> NetworksOf(net::NetworkState& state,
                                     const std::optional<net::Link>& chosen) {
    std::vector<LocalNetwork> networks;
    const std::vector<net::InterfaceAddress> addresses = state.Addresses(AF_INET);
    for (const net::Link& link : state.Links()) {
        if (chosen ? link.index != chosen->index : (!link.up || !link.broadcast || link.loopback)) {
            continue;
        }
        for (const net::InterfaceAddress& entry : addresses) {
            if (entry.interfaceIndex == link.index) {
                networks.push_back({link.index, link.name,
                                    net::NetworkOf(entry.address, entry.prefixLength),
                                    entry.prefixLength, entry.address});
            }
        }
    }
    return networks;
}

// The local network that holds the address, the narrowest first.
std::optional<LocalNetwork> NetworkHolding(net::NetworkState& state, const InetAddress& address,
                                           unsigned mostPrefixLength,
                                           const std::optional<net::Link>& chosen) {
    std::optional<LocalNetwork> best;
    const std::map<unsigned, std::string> names = LinkNames(state);
    for (const net::InterfaceAddress& entry : state.Addresses(AF_INET)) {
        if ((chosen && entry.interfaceIndex != chosen->index) ||
            entry.prefixLength > mostPrefixLength ||
            !net::OnNetwork(address, entry.address, entry.prefixLength) ||
            (best && best->prefixLength >= entry.prefixLength)) {
            continue;
        }
        const auto name = names.find(entry.interfaceIndex);
        // The name is empty when the address's interface is not among the links.
        best = LocalNetwork{entry.interfaceIndex, name != names.end() ? name->second : "",
                            net::NetworkOf(entry.address, entry.prefixLength), entry.prefixLength,
                            entry.address};
    }
    return best;
}

// Every IPv4 address of every interface, up or not, so that no sweep asks for this machine itself.
std::set<InetAddress> OwnAddresses(net::NetworkState& state) {
    std::set<InetAddress> own;
    for (const net::InterfaceAddress& entry : state.Addresses(AF_INET)) {
        own.insert(entry.address);
    }
    return own;
}

std::vector<InetAddress> AddressesToSweep(const LocalNetwork& network,
                                          const std::set<InetAddress>& own) {
    std::vector<InetAddress> addresses = HostAddresses(network.base, network.prefixLength);
    std::erase_if(addresses, [&](const InetAddress& address) { return own.contains(address); });
    return addresses;
}

// The saved names by MAC, for the scan's last field.
std::multimap<net::MacAddress, std::string> SavedNamesByMac(const MachineListFiles& list) {
    std::multimap<net::MacAddress, std::string> byMac;
    const std::vector<SectionValues> machines =
        CommandStore(list).ReadSections({kMacKey, kSubnetKey});
    for (const SectionValues& section : machines) {
        try {
            byMac.emplace(DecodeMacText(MacTextToSend(ShownText(section.values[0]))),
                          ShownText(section.name));
        } catch (const Exception&) {
            // A MAC that no wake could use matches no host either.
        }
    }
    return byMac;
}

// Milliseconds as seconds with one decimal, e.g. 1530 ms gives "1.5s".
std::string AgeText(std::chrono::milliseconds age) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(age.count()) / 1000.0);
    return text;
}

}  // namespace

// Returns one line for the address; warnings are appended to the caller's vector, so one vector
// collects those of every address of a wake.
std::vector<std::string> DescribeWake(net::NetworkState& state, std::string_view hostText,
                                      const InetAddress& address,
                                      const std::vector<InetAddress>& others,
                                      const WakeRoute& route, std::vector<std::string>& warnings) {
    const net::Destination where = net::Describe(state, address, route.interfaceIndex);
    std::string line = "  " + AddressText(address) + " port " + std::to_string(route.port);
    // An unreachable destination has no interface or source to name.
    if (where.kind != net::Destination::Kind::kUnreachable) {
        line += " leaves by " + VisibleText(where.interfaceName);
        if (where.source) {
            line += " from " + AddressText(*where.source);
        }
    }
    line += ": " + KindText(where);
    if (!others.empty()) {
        std::string list;
        for (const InetAddress& other : others) {
            list += (list.empty() ? "" : ", ") + AddressText(other);
        }
        line += "; " + VisibleText(ShownText(hostText)) + " also resolves to " + list;
    }
    switch (where.kind) {
        case net::Destination::Kind::kLimitedBroadcast:
            // Only when the route names no interface; with --interface the broadcast leaves where
            // it was told.
            if (route.interfaceIndex == 0) {
                WarnAboutLimitedBroadcast(state, where, warnings);
            }
            break;
        case net::Destination::Kind::kSingleHost:
            WarnAboutSingleHost(state, where, warnings);
            break;
        case net::Destination::Kind::kBehindRouter:
            warnings.push_back(AddressText(address) + " is behind the router " +
                               AddressText(*where.gateway) +
                               ", which must forward the wake (a directed broadcast it allows, "
                               "or a forwarded port)");
            break;
        default:
            break;
    }
    return {line};
}

// Lowercase hex of every byte, each after a space, after a leading space; e.g. bytes 0xff 0x00
// give "  ff 00".
std::string HexLine(const WakeDatagram& datagram) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string line = " ";
    for (std::uint8_t byte : datagram) {
        line += ' ';
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0xF];
    }
    return line;
}

// The tsv forms of the rows. Only name-like fields go through VisibleText; MAC, address, state and
// age texts are printed as they are.
void PrintRow(Output& output, const LookupRow& row) {
    output.Print(VisibleText(row.name) + '\t' + row.mac + '\t' + row.subnet);
}

void PrintRow(Output& output, const ScanRow& row) {
    output.Print(row.address + '\t' + row.mac + '\t' + VisibleText(row.reverse_name) + '\t' +
                 VisibleText(row.saved_name));
}

// Up rows add the address and age, unknown rows add the reason, and down rows have only the name
// and state.
void PrintRow(Output& output, const StatusRow& row) {
    std::string line = VisibleText(row.name) + '\t' + row.state;
    if (row.state == "up") {
        line += '\t' + row.address + '\t' + row.age;
    } else if (row.state == "unknown") {
        line += '\t' + VisibleText(row.reason);
    }
    output.Print(line);
}

std::optional<net::MacOfHost> LookUpHost(net::NetworkState& state, const std::string& host,
                                         std::chrono::seconds timeout, Output& output) {
    try {
        return net::LookUpMac(state, host, net::Clock::now() + timeout);
    } catch (const net::ELookupTimedOut&) {
        output.PrintFailure(VisibleText(host) + " did not resolve within " + Seconds(timeout));
    } catch (const net::EMacLookupFailure& failure) {
        output.PrintFailure(VisibleText(failure.Message()));
    } catch (const EIdSocketError& failure) {
        output.PrintFailure(VisibleText(host) + ": " +
                            VisibleText(OneLineMessage(failure.Message())));
    }
    return std::nullopt;
}

RowPrinter::RowPrinter(const Options& options, std::vector<std::string> fields, Output& output)
    : output_(output), quiet_(options.quiet) {
    // A writer only for a given format other than tsv when not quiet, so *options.format holds a
    // value here; tsv and quiet rows take PrintRow or nothing.
    if (!quiet_ && options.format.value_or(Format::kTsv) != Format::kTsv) {
        writer_.emplace(*options.format, std::move(fields), output);
    }
}

template <typename Row>
void RowPrinter::PrintFields(const Row& row, std::vector<std::string> fields) {
    // Quiet drops rows only; failures are printed by their own paths.
    if (quiet_) {
        return;
    }
    if (writer_) {
        writer_->Write(fields);
    } else {
        PrintRow(output_, row);
    }
}

void RowPrinter::Print(const LookupRow& row) {
    PrintFields(row, {row.name, row.mac, row.subnet});
}

void RowPrinter::Print(const ScanRow& row) {
    PrintFields(row, {row.address, row.mac, row.reverse_name, row.saved_name});
}

void RowPrinter::Print(const StatusRow& row) {
    PrintFields(row, {row.name, row.state, row.address, row.age, row.reason});
}

void RowPrinter::Finish() {
    // Without a writer there is nothing to close.
    if (writer_) {
        writer_->Finish();
    }
}

int LookUpHosts(const Options& options, Output& output) {
    // One network state serves every host asked for.
    net::NetworkState state;
    RowPrinter printer(options, {"name", "mac", "subnet"}, output);
    bool allFound = true;
    for (const std::string& host : options.names) {
        const std::optional<net::MacOfHost> found =
            LookUpHost(state, host, options.timeout, output);
        if (found) {
            printer.Print(LookupRow{host, found->macText, found->subnetText});
        } else {
            allFound = false;
        }
    }
    printer.Finish();
    return allFound ? 0 : 1;
}

int ScanNetworks(const Options& options, const MachineListFiles& list, Output& output) {
    // One deadline for the sweeps and the reverse names alike.
    const auto deadline = net::Clock::now() + options.timeout;
    net::NetworkState state;
    const std::optional<net::Link> chosen = ChosenLink(state, options.interfaceName);
    std::vector<LocalNetwork> networks;
    bool allSwept = true;
    // No network given: every network of the interfaces is swept.
    if (options.names.empty()) {
        networks = NetworksOf(state, chosen);
        if (networks.empty()) {
            throw std::runtime_error(
                chosen ? "--interface: the network interface '" + VisibleText(chosen->name) +
                             "' has no IPv4 address"
                       : std::string("no network interface that is up has an IPv4 network"));
        }
    } else {
        // Only the first name is read as the network.
        const std::string& text = options.names.front();
        const std::optional<net::Ipv4Network> given = net::ParseIpv4Network(text);
        if (!given) {
            throw UsageError("--scan needs a network such as 192.0.2.0/24, not '" + text + "'");
        }
        // The given network must lie inside a network of an interface, which supplies the
        // interface and own address.
        std::optional<LocalNetwork> holding =
            NetworkHolding(state, given->network, given->prefixLength, chosen);
        if (!holding) {
            throw std::runtime_error(net::NetworkText(*given) +
                                     " is not a network of a local interface");
        }
        holding->base = given->network;
        holding->prefixLength = given->prefixLength;
        networks.push_back(*holding);
    }
    const auto savedNames = SavedNamesByMac(list);
    const std::set<InetAddress> own = OwnAddresses(state);

    // Networks of one interface in one sweep.
    std::map<unsigned, std::set<InetAddress>> toSweep;
    for (const LocalNetwork& network : networks) {
        // A network that is too large is refused with a failure and status 1, while the others are
        // still swept.
        if (HostCount(network.prefixLength) > kMostAddressesSwept) {
            output.PrintFailure(TooLarge(network));
            allSwept = false;
            continue;
        }
        for (const InetAddress& address : AddressesToSweep(network, own)) {
            // A set, so overlapping networks of one interface ask each address once.
            toSweep[network.interfaceIndex].insert(address);
        }
    }
    std::map<InetAddress, net::MacAddress> answers;
    for (const auto& [interfaceIndex, addresses] : toSweep) {
        net::SweepSettings settings;
        settings.evidence = net::Evidence::kReachable;
        for (const net::SweepResult& result : net::Sweep(
                 state, interfaceIndex, {addresses.begin(), addresses.end()}, deadline, settings)) {
            if (result.outcome == net::SweepResult::Outcome::kAnswered) {
                // emplace keeps the first answer for an address.
                answers.emplace(result.address, *result.entry->mac);
            }
        }
    }
    // In map order, the order of the loop below, so reverseNames[i] belongs to the i-th answer.
    std::vector<InetAddress> answered;
    for (const auto& [address, mac] : answers) {
        answered.push_back(address);
    }
    const std::vector<std::string> reverseNames =
        net::ReverseNames(answered, std::min(deadline, net::Clock::now() + kReverseNameBound));
    RowPrinter printer(options, {"address", "mac", "reverse_name", "saved_name"}, output);
    std::size_t i = 0;
    for (const auto& [address, mac] : answers) {
        ScanRow row{AddressText(address), net::WindowMacText(mac), reverseNames[i++], ""};
        const auto [first, last] = savedNames.equal_range(mac);
        // A MAC with no saved name gives one row with an empty saved_name; a MAC saved under n
        // names gives n rows.
        if (first == last) {
            printer.Print(row);
        }
        for (auto named = first; named != last; ++named) {
            row.saved_name = named->second;
            printer.Print(row);
        }
    }
    printer.Finish();
    // Hosts that did not answer do not change the status; only a refused network does.
    return allSwept ? 0 : 1;
}

// Exit status 1 when any machine is down, else 3 when any is unknown (names not in the list
// included), else 0.
int CheckStatus(const Options& options, const MachineListFiles& list, Output& output) {
    const auto deadline = net::Clock::now() + options.timeout;
    const IniFile store = CommandStore(list);
    struct Machine {
        std::string name;
        SectionValues section;
        std::optional<net::MacAddress> mac;
        std::optional<LocalNetwork> network;
        StatusRow row;
    };
    std::vector<Machine> machines;
    bool anyUnknown = false;
    // With no names every saved machine is checked, and an empty list is a failure with status 1.
    if (options.names.empty()) {
        std::vector<SectionValues> sections = store.ReadSections({kMacKey, kSubnetKey});
        if (sections.empty()) {
            output.PrintFailure(VisibleText("no machines saved in " + store.ReadPath()));
            return 1;
        }
        for (SectionValues& section : sections) {
            std::string name = ShownText(section.name);
            machines.push_back({std::move(name), std::move(section), {}, {}, {}});
        }
    } else {
        std::vector<std::optional<SectionValues>> found =
            store.FindSections(options.names, {kMacKey, kSubnetKey});
        for (std::size_t i = 0; i < options.names.size(); ++i) {
            const std::string& name = options.names[i];
            // An unknown name gets a failure line instead of a row and makes the status 3 unless a
            // machine is down.
            if (!found[i]) {
                output.PrintFailure(
                    VisibleText(name) + ": " +
                    VisibleText("no machine named \"" + name + "\" in " + store.ReadPath()));
                anyUnknown = true;
                continue;
            }
            machines.push_back({name, std::move(*found[i]), {}, {}, {}});
        }
    }

    net::NetworkState state;
    const std::optional<net::Link> chosen = ChosenLink(state, options.interfaceName);
    const std::set<InetAddress> own = OwnAddresses(state);
    std::map<LocalNetwork, std::set<net::MacAddress>> wantedByNetwork;
    for (Machine& machine : machines) {
        machine.row.name = machine.name;
        // Every machine starts unknown; only a sweep's results can make it up or down.
        machine.row.state = "unknown";
        const SectionValues* section = &machine.section;
        // values[1] is the subnet and values[0] the MAC, in the order of the keys asked for.
        const std::string subnet = ShownText(section->values[1]);
        try {
            machine.mac = DecodeMacText(MacTextToSend(ShownText(section->values[0])));
            const std::vector<InetAddress> addresses = net::ResolveAll(subnet, deadline);
            // The first IPv4 address is used; a subnet with IPv4 addresses only among others still
            // resolves to it.
            const auto ipv4 = std::find_if(addresses.begin(), addresses.end(),
                                           [](const InetAddress& a) { return a.IsIpv4(); });
            if (ipv4 == addresses.end()) {
                machine.row.reason =
                    "its subnet " + subnet + " is IPv6, whose networks are not swept";
                continue;
            }
            std::optional<net::Link> through = chosen;
            // The limited broadcast with no interface chosen is checked on the network its wake
            // would leave by.
            if (ipv4->Ipv4() == Ipv4Address{255, 255, 255, 255} && !through) {
                // The network the limited broadcast leaves by, as its wake would.
                const net::Destination where = net::Describe(state, *ipv4, 0);
                through = state.FindLink(where.interfaceIndex);
            }
            // For the limited broadcast the machine is taken to be on the first IPv4 network of
            // that interface.
            if (through && ipv4->Ipv4() == Ipv4Address{255, 255, 255, 255}) {
                const std::vector<LocalNetwork> networks = NetworksOf(state, through);
                if (networks.empty()) {
                    machine.row.reason = "the limited broadcast leaves by " + through->name +
                                         ", which has no IPv4 network";
                    continue;
                }
                machine.network = networks.front();
            } else {
                // Otherwise the narrowest local network holding the subnet's address; a bound of
                // 32 admits any prefix.
                machine.network = NetworkHolding(state, *ipv4, 32, chosen);
            }
            if (!machine.network) {
                // No local network holds it: the reason names the router when the route has one.
                const net::Destination where = net::Describe(state, *ipv4, 0);
                machine.row.reason = where.gateway
                                         ? "behind the router " + AddressText(*where.gateway)
                                         : "network not local: " + AddressText(*ipv4);
                continue;
            }
            // Resetting the network leaves the machine unknown in the loop below, as no sweep will
            // cover it.
            if (HostCount(machine.network->prefixLength) > kMostAddressesSwept) {
                machine.row.reason =
                    "its network " + machine.network->Text() + " is too large to sweep";
                machine.network.reset();
                continue;
            }
            // Machines on one network share one sweep, which gathers all their MACs.
            wantedByNetwork[*machine.network].insert(*machine.mac);
        } catch (const net::ELookupTimedOut&) {
            machine.row.reason = "its subnet " + subnet + " did not resolve in time";
        } catch (const EIdSocketError&) {
            machine.row.reason = "its subnet " + subnet + " does not resolve";
        } catch (const Exception& failure) {
            // Any other failure, such as a MAC that cannot be decoded, becomes the reason on one
            // line.
            machine.row.reason = OneLineMessage(failure.Message());
        }
    }

    std::map<LocalNetwork, std::vector<net::SweepResult>> swept;
    for (const auto& [network, wanted] : wantedByNetwork) {
        std::set<net::MacAddress> up;
        net::SweepSettings settings;
        settings.evidence = net::Evidence::kFresh;
        // MACs seen answering, so that waiting on an old entry stops once its machine has
        // answered.
        settings.answered = [&up](const net::Neighbour& entry) { up.insert(*entry.mac); };
        // An old entry of a machine asked about is watched until the kernel decides it.
        settings.waitForOldEntry = [&wanted = wanted, &up](const net::MacAddress& mac) {
            return wanted.contains(mac) && !up.contains(mac);
        };
        swept[network] = net::Sweep(state, network.interfaceIndex, AddressesToSweep(network, own),
                                    deadline, settings);
    }

    RowPrinter printer(options, {"name", "state", "address", "age", "reason"}, output);
    bool anyDown = false;
    for (Machine& machine : machines) {
        if (machine.network) {
            // A machine keeps a network only after it was added to wantedByNetwork, so its sweep
            // exists here.
            const std::vector<net::SweepResult>& results = swept[*machine.network];
            const net::SweepResult* answer = nullptr;
            const net::SweepResult* undecided = nullptr;
            bool complete = true;
            // The first answered result carrying the machine's MAC makes it up and ends the
            // search.
            for (const net::SweepResult& result : results) {
                const bool hasMac = result.entry && result.entry->mac == machine.mac;
                if (result.outcome == net::SweepResult::Outcome::kAnswered && hasMac) {
                    answer = &result;
                    break;
                }
                // An address that another MAC holds is not this machine's, decided or not.
                const bool otherMac =
                    result.entry && net::HasValidAddress(*result.entry) && !hasMac;
                // An undecided address that no other MAC holds leaves the sweep incomplete; one
                // carrying this MAC is kept to be named in the reason, the last such one winning.
                if (result.outcome == net::SweepResult::Outcome::kUndecided && !otherMac) {
                    complete = false;
                    if (hasMac) {
                        undecided = &result;
                    }
                }
            }
            if (answer != nullptr) {
                machine.row.state = "up";
                machine.row.address = AddressText(answer->address);
                // Age 0 when the entry gives no time since it was confirmed.
                machine.row.age =
                    AgeText(answer->entry->confirmedAgo.value_or(std::chrono::milliseconds(0)));
            } else if (undecided != nullptr) {
                machine.row.reason = "still undecided at the timeout: its entry at " +
                                     AddressText(undecided->address) + " is " +
                                     net::NeighbourStateText(undecided->entry->state);
            } else if (!complete) {
                machine.row.reason = "still undecided at the timeout";
            } else {
                machine.row.state = "down";
            }
        }
        anyDown = anyDown || machine.row.state == "down";
        anyUnknown = anyUnknown || machine.row.state == "unknown";
        // Rows are printed after all sweeps, in the machines' order.
        printer.Print(machine.row);
    }
    printer.Finish();
    return anyDown ? 1 : anyUnknown ? 3 : 0;
}

}  // namespace rousebeam::cli
