#include "cli/Commands.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/ServiceWait.h"
#include "cli/WakeReportLines.h"
#include "common/Exception.h"
#include "common/FullStop.h"
#include "machines/IniFile.h"
#include "machines/ListEncoding.h"
#include "machines/MachineKeys.h"
#include "net/LocalNetworks.h"
#include "net/NetworkState.h"
#include "net/Resolver.h"
#include "net/WakeReport.h"
#include "wake/MacText.h"
#include "wake/NetworkInterface.h"
#include "wake/UdpSocket.h"
#include "wake/WakeDatagram.h"

namespace rousebeam::cli {
namespace {

// One machine to wake, its texts as the window would hand them to the wake.
struct Target {
    std::string name;  // as the user typed or sees it, for the messages
    std::string macText;
    std::string hostText;
};

// How every wake of one command goes out.
struct Sending {
    const Options& options;
    WakeRoute route;
    Output& output;
};

// A machine to wake and what is known of it once its host text has been resolved.
struct Wakeable {
    Target target;
    net::InetAddress address;  // the first IPv4 address of the answer, else the first
    std::vector<net::InetAddress> others;
    std::optional<net::WakeReport> report;  // of --verbose
    std::vector<std::string> lines;         // of --verbose, to go after its wake line
    std::vector<std::string> warnings;
    bool failed = false;
    bool dropped = false;  // --verbose saw the kernel drop it
};

void PrintFailure(Output& output, std::string_view name, std::string_view message) {
    output.PrintFailure(VisibleText(name) + ": " + VisibleText(message));
}

// "Lab: 3 wake datagrams for 00:11:22:33:44:55 sent to lab.example (192.0.2.9) port 9", and
// with --dry-run "Lab: would wake 00:11:22:33:44:55 by 3 datagrams to ...".
std::string SentLine(const Wakeable& machine, const Options& options) {
    const Target& target = machine.target;
    const std::string mac = MacNotation(DecodeMacText(target.macText), ':');
    std::string line = VisibleText(target.name) + ": ";
    if (options.dryRun) {
        line += "would wake " + mac + " by " +
                (options.count == 1 ? std::string("a datagram")
                                    : std::to_string(options.count) + " datagrams") +
                " to ";
    } else {
        line += options.count == 1 ? "wake datagram"
                                   : std::to_string(options.count) + " wake datagrams";
        line += " for " + mac + " sent to ";
    }
    const std::string shownAddress = net::AddressText(machine.address);
    const std::string shownHost = ShownText(target.hostText);
    line += shownHost == shownAddress ? shownAddress
                                      : VisibleText(shownHost) + " (" + shownAddress + ")";
    line += " port " + std::to_string(options.port);
    if (!options.interfaceName.empty()) {
        line += " on " + VisibleText(options.interfaceName);
    }
    return line;
}

// Resolves the host as the window's wake does, and IPv6 addresses besides; a name that does
// not resolve by the deadline fails.
void Resolve(Wakeable& machine, net::Clock::time_point deadline) {
    std::vector<net::InetAddress> addresses = net::ResolveAll(machine.target.hostText, deadline);
    const auto ipv4 = std::ranges::find_if(addresses, &net::InetAddress::IsIpv4);
    const auto chosen = ipv4 != addresses.end() ? ipv4 : addresses.begin();
    machine.address = *chosen;
    addresses.erase(chosen);
    machine.others = std::move(addresses);
}

void SendOne(const Wakeable& machine, const Sending& sending) {
    if (machine.address.IsIpv4()) {
        SendWakeDatagram(machine.target.macText, DottedText(machine.address.Ipv4()), sending.route);
    } else {
        const WakeDatagram datagram = BuildWakeDatagram(DecodeMacText(machine.target.macText));
        // The interface, or else the address's own scope, chooses the link of a link-local or
        // multicast address.
        net::InetAddress scoped = machine.address;
        scoped.scope =
            sending.route.interfaceIndex != 0 ? sending.route.interfaceIndex : scoped.scope;
        const net::InetSocketAddress destination = net::ToSocketAddress(scoped, sending.route.port);
        SendFromOwnSocket(datagram, destination.Get(), destination.size,
                          sending.route.interfaceIndex);
    }
}

// Round 0: the MAC checked, the host resolved, and with --verbose the report before sending.
void Prepare(Wakeable& machine, const Sending& sending, std::optional<net::NetworkState>& state) {
    const Options& options = sending.options;
    // A MAC that cannot be sent fails before any lookup, as the window's wake.
    DecodeMacText(machine.target.macText);
    // Unbounded unless --timeout is given, as the window's wake.
    Resolve(machine, options.timeoutGiven ? net::Clock::now() + options.timeout
                                          : net::Clock::time_point::max());
    if (!options.verbose) {
        return;
    }
    net::NetworkState& network = state ? *state : state.emplace();
    machine.report = net::ReportWake(network, machine.address, sending.route.interfaceIndex);
    machine.lines.push_back(
        WhereLine(*machine.report, machine.target.hostText, machine.others, options.port));
    machine.lines.push_back(HexLine(BuildWakeDatagram(DecodeMacText(machine.target.macText))));
    for (const std::string& warning : WarningTexts(*machine.report)) {
        machine.warnings.push_back("warning: " + warning);
    }
}

// Sends one datagram; with --verbose, the first is watched until the kernel tells what it did.
void SendWatched(Wakeable& machine, const Sending& sending,
                 std::optional<net::NetworkState>* state) {
    const Options& options = sending.options;
    if (options.dryRun) {
        return;
    }
    if (state == nullptr || !machine.report) {
        SendOne(machine, sending);
        return;
    }
    const net::Delivery delivery = net::WatchDelivery(
        **state, machine.report->where, [&] { SendOne(machine, sending); },
        net::Clock::time_point::max(), std::stop_token());
    const MacBytes mac = DecodeMacText(machine.target.macText);
    const DeliveryText text = DeliveryLine(delivery, mac, options.port);
    if (text.line.empty()) {
        return;
    }
    if (!text.toStandardError) {
        machine.lines.push_back(text.line);
    } else if (text.failed) {
        machine.warnings.push_back(VisibleText(machine.target.name) + ": " + text.line);
        machine.dropped = true;
    } else {
        machine.warnings.push_back(text.line);
    }
}

// Every machine once, then the interval, then the next round: a hundred machines with three
// datagrams each take three intervals, not three hundred. A machine whose wake failed is left
// out of the later rounds; its failure is told once.
bool WakeInRounds(std::vector<Target> targets, const Sending& sending) {
    const Options& options = sending.options;
    std::optional<net::NetworkState> state;
    std::vector<Wakeable> machines;
    machines.reserve(targets.size());
    for (Target& target : targets) {
        Wakeable& machine = machines.emplace_back();
        machine.target = std::move(target);
    }
    bool allSent = true;
    for (int round = 0; round < options.count; ++round) {
        if (round > 0 && !options.dryRun) {
            std::this_thread::sleep_for(options.interval);
        }
        const bool last = round + 1 == options.count || options.dryRun;
        for (Wakeable& machine : machines) {
            if (machine.failed) {
                continue;
            }
            try {
                if (round == 0) {
                    Prepare(machine, sending, state);
                }
                SendWatched(machine, sending, round == 0 ? &state : nullptr);
            } catch (const Exception& error) {
                PrintFailure(sending.output, machine.target.name, OneLineMessage(error.Message()));
                machine.failed = true;
                allSent = false;
                continue;
            }
            if (!last) {
                continue;
            }
            if (!options.quiet) {
                sending.output.Print(SentLine(machine, options));
            }
            for (const std::string& line : machine.lines) {
                sending.output.Print(line);
            }
            for (const std::string& warning : machine.warnings) {
                sending.output.PrintFailure(warning);
            }
            allSent = allSent && !machine.dropped;
        }
        if (options.dryRun) {
            break;
        }
    }
    return allSent;
}

// The check of --interface NAME, whichever lookup found it (or not): the wake's ioctl, or the
// link that --scan and --status read over rtnetlink anyway.
void RequireInterfaceUp(const std::string& name, bool found, bool up) {
    if (!found) {
        throw UsageError("--interface: no network interface named '" + name + "'");
    }
    // It may come up by itself; not a fault of the command line.
    if (!up) {
        throw std::runtime_error("--interface: the network interface '" + name + "' is down");
    }
}

// The interface index of --interface, checked before anything is sent.
unsigned InterfaceIndex(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    // An ioctl: a wake that sends through an interface has no other need of rtnetlink.
    const std::optional<NetworkInterface> found = FindNetworkInterface(name);
    RequireInterfaceUp(name, found.has_value(), found && found->up);
    return found->index;
}

bool WakeSaved(const Options& options, const MachineListFiles& list, const Sending& sending) {
    bool allFound = true;
    std::vector<Target> targets;
    for (SectionValues& machine :
         MachinesAsked(options, CommandStore(list), sending.output, allFound)) {
        targets.push_back({std::move(machine.name), MacTextToSend(ShownText(machine.values[0])),
                           std::move(machine.values[1])});
    }
    return WakeInRounds(std::move(targets), sending) && allFound;
}

}  // namespace

IniFile CommandStore(const MachineListFiles& list) {
    return IniFile(list, {}, UnreadableList::kThrows);
}

std::vector<SectionValues> MachinesAsked(const Options& options, const IniFile& store,
                                         Output& output, bool& allFound) {
    // Messages name the file actually read: the user's own list once it exists.
    const std::string listPath = store.ReadPath();
    if (options.names.empty()) {
        std::vector<SectionValues> machines = store.ReadSections({kMacKey, kSubnetKey});
        for (SectionValues& machine : machines) {
            machine.name = ShownText(machine.name);
        }
        if (machines.empty()) {
            throw std::runtime_error("no machines saved in " + listPath);
        }
        return machines;
    }
    // Names need only their own sections, which a large list gives without reading it whole.
    std::vector<std::optional<SectionValues>> found =
        store.FindSections(options.names, {kMacKey, kSubnetKey});
    std::vector<SectionValues> machines;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string& name = options.names[i];
        if (found[i]) {
            found[i]->name = name;
            machines.push_back(std::move(*found[i]));
        } else {
            PrintFailure(output, name, "no machine named \"" + name + "\" in " + listPath);
            allFound = false;
        }
    }
    return machines;
}

std::string OneLineMessage(std::string_view message) {
    std::string line = WithFullStop(message);
    for (std::size_t at = 0; (at = line.find("\r\n", at)) != std::string::npos; at += 2) {
        line.replace(at, 2, ": ");
    }
    return line;
}

std::optional<net::Link> ChosenLink(net::NetworkState& state, const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    std::optional<net::Link> link = net::FindLinkNamed(state, name);
    RequireInterfaceUp(name, link.has_value(), link && link->up);
    return link;
}

int WakeMachines(const Options& options, const MachineListFiles& list, Output& output) {
    const Sending sending{options, WakeRoute{options.port, InterfaceIndex(options.interfaceName)},
                          output};
    bool allSent;
    if (options.mode == Options::Mode::kAddress) {
        std::vector<Target> targets;
        for (const AddressedMachine& machine : options.addressed) {
            const std::string shownMac = ShownText(machine.mac);
            targets.push_back({shownMac, MacTextToSend(shownMac), machine.host});
        }
        allSent = WakeInRounds(std::move(targets), sending);
    } else {
        allSent = WakeSaved(options, list, sending);
    }
    if (!allSent) {
        return 1;
    }
    // A dry run sends nothing, so nothing can come up to wait for.
    if (options.wait && !options.dryRun) {
        const ServiceAddress& service = *options.wait;
        const std::string seconds = std::to_string(options.timeout.count());
        switch (WaitForService(service.host, service.port, options.timeout)) {
            case WaitResult::kAnswered:
                if (!options.quiet) {
                    output.Print(VisibleText(service.text) + " answered");
                }
                break;
            case WaitResult::kNotAnswered:
                output.PrintFailure(VisibleText(service.text) + " did not answer within " +
                                    seconds + " s");
                return 1;
            case WaitResult::kNotResolved:
                output.PrintFailure(VisibleText(service.host) + " did not resolve within " +
                                    seconds + " s");
                return 1;
        }
    }
    return 0;
}

}  // namespace rousebeam::cli
