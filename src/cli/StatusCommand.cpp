/*
 * Runs --status. It collects the asked machines with their saved MAC and subnet, lets
 * net::CheckStatus decide each one until the --timeout deadline, and turns every MachineStatus
 * into a StatusRow of state, address, age and a reason in words. Machines whose verdict the
 * deadline or a stop left open are named together on one line of standard error after the rows.
 * The exit status ranks the results: any down machine or asked name not found gives 1, otherwise
 * any unknown machine gives 3, and otherwise 0.
 */
#include "cli/StatusCommand.h"

#include <cstdio>

#include "cli/Commands.h"
#include "machines/ListEncoding.h"

namespace rousebeam::cli {
namespace {

using net::AddressText;
using Reason = net::StatusReason;

// Converts milliseconds to seconds with one decimal; for example, 1500 ms gives "1.5s".
std::string AgeText(std::chrono::milliseconds age) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(age.count()) / 1000.0);
    return text;
}

// kNone gives an empty text, which leaves an up row without a reason field in tab output.
std::string EvidenceText(net::StatusEvidence evidence) {
    switch (evidence) {
        case net::StatusEvidence::kNeighbourConfirmed:
            return "neighbour confirmation";
        case net::StatusEvidence::kPortUnreachable:
            return "port unreachable";
        case net::StatusEvidence::kEchoReply:
            return "echo reply";
        case net::StatusEvidence::kTcpAnswer:
            return "tcp answer";
        case net::StatusEvidence::kNone:
            break;
    }
    return "";
}

// A "?" is printed wherever the status carries no address or gateway.
std::string AddressOrMark(const std::optional<net::InetAddress>& address) {
    return address ? AddressText(*address) : std::string("?");
}

// Each unknown reason becomes a sentence. subnetText is the subnet as saved and is quoted when it
// failed to resolve. Reasons not listed fall through to "no route to" the address.
std::string UnknownText(const net::MachineStatus& status, const std::string& subnetText) {
    switch (status.reason) {
        case Reason::kBroadcastBehindRouter:
            return "its subnet " + AddressOrMark(status.address) +
                   " is a broadcast behind the router " + AddressOrMark(status.gateway);
        case Reason::kNameNotResolved:
            return "its subnet " + subnetText +
                   " does not resolve: " + OneLineMessage(status.resolverMessage);
        case Reason::kNameTimedOut:
            return "its subnet " + subnetText + " did not resolve in time";
        case Reason::kBadMac:
            return "its MAC address cannot be read";
        case Reason::kIpv6Broadcast:
            return "its subnet " + AddressOrMark(status.address) + " is an IPv6 multicast group";
        case Reason::kInterfaceDown:
            return "its network " + status.networkText.value_or("?") + " is on " +
                   status.interfaceName + ", which is down";
        case Reason::kNetworkTooLarge:
            return "its network " + status.networkText.value_or("?") + " is too large to sweep";
        case Reason::kNotAsked:
            return "not asked: the timeout came before its network was swept whole";
        case Reason::kUndecided:
            return "still undecided at the timeout: " + AddressOrMark(status.address) +
                   (status.neighbourState ? " is " + net::NeighbourStateText(*status.neighbourState)
                                          : std::string(" did not answer"));
        case Reason::kStopped:
            return "stopped";
        default:
            break;
    }
    return "no route to " + AddressOrMark(status.address);
}

}  // namespace

StatusRow StatusRowOf(const net::MachineStatus& status, const std::string& subnetText) {
    StatusRow row;
    row.name = status.name;
    switch (status.state) {
        case net::MachineState::kUp:
            row.state = "up";
            row.address = AddressOrMark(status.address);
            // An up status without an answer time shows as "0.0s".
            row.age = AgeText(status.answeredAgo.value_or(std::chrono::milliseconds(0)));
            row.reason = EvidenceText(status.evidence);
            break;
        case net::MachineState::kDown:
            row.state = "down";
            // Down has two wordings: no answer from a machine behind a router, or no
            // address-resolution reply on the named interface.
            row.reason = status.reason == Reason::kNoAnswerBehindRouter
                             ? "no answer behind the router " + AddressOrMark(status.gateway)
                             : "no answer to address resolution on " + status.interfaceName;
            break;
        case net::MachineState::kUnknown:
            row.state = "unknown";
            row.reason = UnknownText(status, subnetText);
            break;
    }
    return row;
}

// Only these unknown reasons count as cut short by time or by a stop; other unknown reasons, such
// as a bad MAC, are not named on the closing line.
bool CutShort(const net::MachineStatus& status) {
    return status.state == net::MachineState::kUnknown &&
           (status.reason == Reason::kNotAsked || status.reason == Reason::kUndecided ||
            status.reason == Reason::kStopped || status.reason == Reason::kNameTimedOut);
}

// Down outranks unknown: one down and one unknown machine give 1, and two unknown machines give 3.
// A name that was asked but not found counts as down.
int StatusExitStatus(const std::vector<net::MachineStatus>& statuses, bool anyNotSaved) {
    bool anyDown = anyNotSaved;
    bool anyUnknown = false;
    for (const net::MachineStatus& status : statuses) {
        anyDown = anyDown || status.state == net::MachineState::kDown;
        anyUnknown = anyUnknown || status.state == net::MachineState::kUnknown;
    }
    return anyDown ? 1 : anyUnknown ? 3 : 0;
}

int CheckStatus(const Options& options, const MachineListFiles& list, Output& output) {
    const auto deadline = net::Clock::now() + options.timeout;
    bool allFound = true;
    std::vector<net::MachineToCheck> machines;
    // values[1] becomes subnetText, which the rows later quote in their reasons. allFound turns
    // false when an asked name is missing.
    for (SectionValues& machine : MachinesAsked(options, CommandStore(list), output, allFound)) {
        machines.push_back(
            {std::move(machine.name), ShownText(machine.values[0]), ShownText(machine.values[1])});
    }
    net::NetworkState state;
    net::StatusSettings settings;
    // With no --interface, interfaceIndex keeps its default from StatusSettings.
    if (const std::optional<net::Link> link = ChosenLink(state, options.interfaceName)) {
        settings.interfaceIndex = link->index;
    }
    const std::vector<net::MachineStatus> statuses =
        net::CheckStatus(state, machines, deadline, std::stop_token(), settings);
    RowPrinter printer(options, {"name", "state", "address", "age", "reason"}, output);
    std::string cutShort;
    // statuses is read in step with machines, since machines[i] supplies the subnet text for
    // statuses[i].
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        const net::MachineStatus& status = statuses[i];
        printer.Print(StatusRowOf(status, machines[i].subnetText));
        if (CutShort(status)) {
            // Builds a comma-separated list, so two machines cut short give "a, b".
            cutShort += (cutShort.empty() ? "" : ", ") + status.name;
        }
    }
    printer.Finish();
    if (!cutShort.empty()) {
        // The joined names pass through VisibleText, since machine names are outside input.
        output.PrintFailure(VisibleText(
            "not decided within " + std::to_string(options.timeout.count()) + " s: " + cutShort));
    }
    return StatusExitStatus(statuses, !allFound);
}

}  // namespace rousebeam::cli
