/*
 * Learns the MAC and subnet of hosts for --lookup. Each lookup failure becomes one printed failure
 * line and a nullopt, so a caller only has to test the result. LookUpHosts prints each found host
 * as a row through a RowPrinter, which picks the output format.
 */
#include "cli/LookupCommand.h"

#include "cli/Commands.h"
#include "cli/RowPrinter.h"
#include "net/Resolver.h"
#include "wake/WakeErrors.h"

namespace rousebeam::cli {

std::optional<net::MacOfHost> LookUpHost(net::NetworkState& state, const std::string& host,
                                         std::chrono::seconds timeout, Output& output) {
    try {
        // The deadline is taken once, so the whole lookup of this host shares a single bound of
        // timeout seconds.
        return net::LookUpMac(state, host, net::Clock::now() + timeout);
    } catch (const net::ELookupTimedOut&) {
        output.PrintFailure(VisibleText(host) + " did not resolve within " +
                            std::to_string(timeout.count()) + " s");
    } catch (const net::EMacLookupFailure& failure) {
        output.PrintFailure(VisibleText(failure.Message()));
    } catch (const EIdSocketError& failure) {
        output.PrintFailure(VisibleText(host) + ": " +
                            VisibleText(OneLineMessage(failure.Message())));
    }
    // Reached only after one of the three failures above was caught and printed.
    return std::nullopt;
}

int LookUpHosts(const Options& options, Output& output) {
    net::NetworkState state;
    RowPrinter printer(options, {"name", "mac", "subnet"}, output);
    bool allFound = true;
    for (const std::string& host : options.names) {
        if (const std::optional<net::MacOfHost> found =
                LookUpHost(state, host, options.timeout, output)) {
            printer.Print(LookupRow{host, found->macText, found->subnetText});
        } else {
            allFound = false;
        }
    }
    printer.Finish();
    // A host that failed still lets the others print; any one failure makes the status 1.
    return allFound ? 0 : 1;
}

}  // namespace rousebeam::cli
