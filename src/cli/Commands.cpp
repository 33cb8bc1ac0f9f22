#include "cli/Commands.h"

#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/ServiceWait.h"
#include "common/Exception.h"
#include "common/FullStop.h"
#include "machines/IniFile.h"
#include "machines/ListEncoding.h"
#include "machines/MachineKeys.h"
#include "wake/MacText.h"
#include "wake/NetworkInterface.h"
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

void PrintFailure(Output& output, std::string_view name, std::string_view message) {
    output.PrintFailure(VisibleText(name) + ": " + VisibleText(message));
}

std::string MacNotation(const MacBytes& mac) {
    std::string text;
    for (std::uint8_t byte : mac) {
        if (!text.empty()) {
            text += ':';
        }
        AppendHexByte(text, byte);
    }
    return text;
}

// "Lab: 3 wake datagrams for 00:11:22:33:44:55 sent to lab.example (192.0.2.9) port 9"
std::string SentLine(const Target& target, const Ipv4Address& address, const Options& options) {
    std::string line = VisibleText(target.name) + ": ";
    line +=
        options.count == 1 ? "wake datagram" : std::to_string(options.count) + " wake datagrams";
    line += " for " + MacNotation(DecodeMacText(target.macText)) + " sent to ";
    const std::string dotted = DottedText(address);
    const std::string shownHost = ShownText(target.hostText);
    line += shownHost == dotted ? dotted : VisibleText(shownHost) + " (" + dotted + ")";
    line += " port " + std::to_string(options.port);
    if (!options.interfaceName.empty()) {
        line += " on " + VisibleText(options.interfaceName);
    }
    return line;
}

// Sends the count of datagrams, each from a socket of its own as the window's wake makes it.
bool Wake(const Target& target, const Sending& sending) {
    const Options& options = sending.options;
    try {
        Ipv4Address address{};
        for (int sent = 0; sent < options.count; ++sent) {
            if (sent > 0) {
                std::this_thread::sleep_for(options.interval);
            }
            address = SendWakeDatagram(target.macText, target.hostText, sending.route);
        }
        if (!options.quiet) {
            sending.output.Print(SentLine(target, address, options));
        }
        return true;
    } catch (const Exception& error) {
        PrintFailure(sending.output, target.name, OneLineMessage(error.Message()));
        return false;
    }
}

// The machine of a saved section; name is what the messages call it.
Target SavedTarget(const SectionValues& section, std::string name) {
    return {std::move(name), MacTextToSend(ShownText(section.values[0])), section.values[1]};
}

// The command must not take a list it cannot read for an empty one.
IniFile Store(const MachineListFiles& list) {
    return IniFile(list, {}, UnreadableList::kThrows);
}

// The interface index of --interface, checked before anything is sent.
unsigned InterfaceIndex(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    const std::optional<NetworkInterface> found = FindNetworkInterface(name);
    if (!found) {
        throw UsageError("--interface: no network interface named '" + name + "'");
    }
    if (!found->up) {
        throw UsageError("--interface: the network interface '" + name + "' is down");
    }
    return found->index;
}

bool WakeSaved(const Options& options, const MachineListFiles& list, const Sending& sending) {
    const IniFile store = Store(list);
    // Messages name the file actually read: the user's own list once it exists.
    const std::string listPath = store.ReadPath();
    bool allSent = true;
    if (options.mode == Options::Mode::kAll) {
        const std::vector<SectionValues> machines = store.ReadSections({kMacKey, kSubnetKey});
        if (machines.empty()) {
            sending.output.PrintFailure(VisibleText("no machines saved in " + listPath));
            return false;
        }
        for (const SectionValues& section : machines) {
            allSent = Wake(SavedTarget(section, ShownText(section.name)), sending) && allSent;
        }
        return allSent;
    }
    // Names need only their own sections, which a large list gives without reading it whole.
    const std::vector<std::optional<SectionValues>> machines =
        store.FindSections(options.names, {kMacKey, kSubnetKey});
    for (std::size_t i = 0; i < options.names.size(); ++i) {
        const std::string& name = options.names[i];
        if (machines[i]) {
            allSent = Wake(SavedTarget(*machines[i], name), sending) && allSent;
        } else {
            PrintFailure(sending.output, name, "no machine named \"" + name + "\" in " + listPath);
            allSent = false;
        }
    }
    return allSent;
}

}  // namespace

std::string OneLineMessage(std::string_view message) {
    const std::string shown = WithFullStop(message);
    std::string line;
    line.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.compare(i, 2, "\r\n") == 0) {
            line += ": ";
            ++i;
        } else {
            line += shown[i];
        }
    }
    return line;
}

int WakeMachines(const Options& options, const MachineListFiles& list, Output& output) {
    const Sending sending{options, WakeRoute{options.port, InterfaceIndex(options.interfaceName)},
                          output};
    bool allSent;
    if (options.mode == Options::Mode::kAddress) {
        const std::string shownMac = ShownText(options.mac);
        allSent = Wake({shownMac, MacTextToSend(shownMac), options.host}, sending);
    } else {
        allSent = WakeSaved(options, list, sending);
    }
    if (!allSent) {
        return 1;
    }
    if (options.wait) {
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

int ListMachines(const MachineListFiles& list, Output& output) {
    for (const SectionValues& section : Store(list).ReadSections({kMacKey, kSubnetKey})) {
        output.Print(VisibleText(ShownText(section.name)) + '\t' +
                     VisibleText(ShownText(section.values[0])) + '\t' +
                     VisibleText(ShownText(section.values[1])));
    }
    return 0;
}

}  // namespace rousebeam::cli
