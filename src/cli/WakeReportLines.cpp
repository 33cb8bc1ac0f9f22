/*
 * Turns the network layer's wake report and delivery outcome into the English lines --verbose
 * prints. WhereLine and WarningTexts describe the datagram before it is sent, WhereLine taking the
 * destination's wording from KindText. DeliveryLine describes what the kernel did afterwards, and
 * for a dropped datagram reuses SuggestionText to give the commands that would reach the machine.
 * Interface names and the host text pass through VisibleText, so outside input reaches the
 * terminal escaped.
 */
#include "cli/WakeReportLines.h"

#include "cli/Output.h"
#include "machines/ListEncoding.h"
#include "wake/MacText.h"
#include "wake/WakeDatagram.h"

namespace rousebeam::cli {
namespace {

using net::AddressText;

std::string KindText(const net::Destination& where) {
    using Kind = net::Destination::Kind;
    // A destination without a network is described as "its network", as in "a single host on its
    // network".
    const std::string network =
        where.network ? net::NetworkText({where.network->address, where.network->prefixLength})
                      : "its network";
    switch (where.kind) {
        case Kind::kLimitedBroadcast:
            return "the limited broadcast";
        case Kind::kDirectedBroadcast:
            return "the directed broadcast of " + network;
        case Kind::kSingleHost:
            return "a single host on " + network;
        case Kind::kBehindRouter:
            // The gateway is dereferenced without a check, so a report of this kind must carry
            // one.
            return "an address behind the router " + AddressText(*where.gateway);
        case Kind::kThisMachine:
            return "an address of this machine";
        case Kind::kMulticast:
            return "an IPv6 multicast group";
        case Kind::kUnreachable:
            // kUnreachable, and any value the switch does not name, end as "no route from here".
            break;
    }
    return "no route from here";
}

}  // namespace

std::string WhereLine(const net::WakeReport& report, std::string_view hostText,
                      const std::vector<net::InetAddress>& others, std::uint16_t port) {
    const net::Destination& where = report.where;
    std::string line = "  " + AddressText(where.address) + " port " + std::to_string(port);
    // An unreachable destination has no interface or source to show.
    if (where.kind != net::Destination::Kind::kUnreachable) {
        line += " leaves by " + VisibleText(where.interfaceName);
        if (where.source) {
            line += " from " + AddressText(*where.source);
        }
    }
    line += ": " + KindText(where);
    for (std::size_t i = 0; i < others.size(); ++i) {
        // The first other address brings in the host's name: with others B and C the line ends ";
        // NAME also resolves to B, C".
        line += i == 0 ? "; " + VisibleText(ShownText(hostText)) + " also resolves to " : ", ";
        line += AddressText(others[i]);
    }
    return line;
}

std::vector<std::string> WarningTexts(const net::WakeReport& report) {
    std::vector<std::string> texts;
    for (const net::WakeWarning& warning : report.warnings) {
        if (warning.kind == net::WakeWarning::Kind::kLimitedBroadcastOneOfSeveral) {
            std::string others;
            for (const net::WakeSuggestion& suggestion : warning.suggestions) {
                others += others.empty() ? "" : " or ";
                others += suggestion.kind == net::WakeSuggestion::Kind::kDirectedBroadcast
                              ? AddressText(*suggestion.address)
                              : "--interface " + VisibleText(suggestion.interfaceName);
            }
            texts.push_back("255.255.255.255 leaves by " + VisibleText(warning.interfaceName) +
                            " only; for the other networks use " + others);
        } else {
            // Every other kind is worded as a router warning, and its gateway is read without a
            // check.
            texts.push_back(AddressText(warning.address) + " is behind the router " +
                            AddressText(*warning.gateway) +
                            ", which must forward the wake (a directed broadcast it allows, "
                            "or a forwarded port)");
        }
    }
    return texts;
}

std::string SuggestionText(const std::vector<net::WakeSuggestion>& suggestions, const MacBytes& mac,
                           std::uint16_t port) {
    const std::string start =
        "rousebeam-wake --mac " + MacNotation(mac, ':', HexLetters::kLower) + " --host ";
    // The port option is left out for the default wake port, so a suggestion shows only what
    // differs.
    const std::string portText = port == kWakePort ? "" : " --port " + std::to_string(port);
    std::string text;
    for (const net::WakeSuggestion& suggestion : suggestions) {
        text += text.empty() ? "" : ", or ";
        const std::string interface = " --interface " + VisibleText(suggestion.interfaceName);
        using Kind = net::WakeSuggestion::Kind;
        // A directed broadcast needs no interface, as its address picks the network; kInterface
        // uses the IPv4 limited broadcast, and any other kind the IPv6 all-nodes group ff02::1,
        // both on the named interface.
        text += start +
                (suggestion.kind == Kind::kDirectedBroadcast ? AddressText(*suggestion.address)
                 : suggestion.kind == Kind::kInterface       ? "255.255.255.255" + interface
                                                             : "ff02::1" + interface) +
                portText;
    }
    return text;
}

DeliveryText DeliveryLine(const net::Delivery& delivery, const MacBytes& mac, std::uint16_t port) {
    const std::string hop = AddressText(delivery.nextHop);
    const std::string on = " on " + VisibleText(delivery.interfaceName);
    switch (delivery.kind) {
        case net::Delivery::Kind::kLeft:
            // Goes to standard output and is no failure; the MAC the datagram left for must be
            // present.
            return {"  left for " + MacNotation(*delivery.mac, ':', HexLetters::kLower) +
                        ", the MAC of " + hop + on,
                    false, false};
        case net::Delivery::Kind::kDropped: {
            std::string line = "dropped: nobody answered address resolution for " + hop + on +
                               ", as a sleeping machine does not";
            // Suggestions are added only when there are any; a drop is the one outcome marked
            // failed.
            if (!delivery.suggestions.empty()) {
                line += "; to reach it: " + SuggestionText(delivery.suggestions, mac, port);
            }
            return {line, true, true};
        }
        case net::Delivery::Kind::kUndecided:
            // Goes to standard error as a warning, but does not fail.
            return {"warning: the kernel was still resolving " + hop + on +
                        " when the watch ended: the datagram waits with it",
                    true, false};
        case net::Delivery::Kind::kNotWatched:
            break;
    }
    // kNotWatched, and any value not named, give an empty line with both flags false.
    return {};
}

std::string HexLine(const WakeDatagram& datagram) {
    return "  " + HexPairs(datagram, ' ', HexLetters::kLower);
}

}  // namespace rousebeam::cli
