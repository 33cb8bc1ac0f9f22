/*
 * Turns a command line into one command and an exit status. RunCommandLine parses the options and
 * hands them to Run, which answers --version at once and otherwise locates the machine list a
 * single time and passes it to the command of the chosen mode. A usage error gives status 2 and
 * every other exception gives 1. Each is printed through VisibleText, so control characters never
 * reach the terminal raw. Even when a command returns its own status, a failed write on the output
 * turns the result into 1. HelpText is both the --help text and the reference for every mode and
 * option dispatched here.
 */
#include "cli/CommandLine.h"

#include <unistd.h>

#include <csignal>
#include <exception>

#include "cli/Commands.h"
#include "cli/ListCommand.h"
#include "cli/ListEdits.h"
#include "cli/LookupCommand.h"
#include "cli/Options.h"
#include "cli/ScanCommand.h"
#include "cli/StatusCommand.h"
#include "common/Exception.h"
#include "machines/IniFile.h"
#include "machines/ListLocation.h"
#include "wake/WakeDatagram.h"

namespace rousebeam::cli {
namespace {

// For $(...): the path's own bytes, never escaped, and never a path that is not read.
int PrintListPath(const MachineListFiles& list, Output& output) {
    // ReadPath gives the file IniFile reads for this list, which need not be list.path. Comparing
    // the two below tells whether the own list is the one that would be read.
    const std::string path = IniFile(list).ReadPath();
    // Without a home the own list's path is only a name: the administrator's list is what is
    // read, when there is one.
    if (list.noHome && path == list.path) {
        output.PrintFailure(
            "no list to read: no home folder to keep one in, and no list of the "
            "administrator's beside the program");
        return 1;
    }
    // Printed with Print and no VisibleText, so the bytes come out exactly as stored and $(...)
    // gets a usable path.
    output.Print(path);
    return 0;
}

int Run(const Options& options, Output& output) {
    // Checked before LocateMachineList, so --version does not depend on locating any list.
    if (options.mode == Options::Mode::kVersion) {
        output.Print("rousebeam-wake " ROUSEBEAM_VERSION);
        return 0;
    }
    // Located once here and passed to each mode that needs it. Lookup gets only the options and
    // the output.
    const MachineListFiles list = LocateMachineList();
    switch (options.mode) {
        case Options::Mode::kHelp:
            // Unlike --list-path, help shows the read path through VisibleText, since it is text
            // for a person and not for a script.
            output.Print(HelpText() + "\nThe list is the file " +
                         VisibleText(IniFile(list).ReadPath()) + ".");
            return 0;
        case Options::Mode::kListPath:
            return PrintListPath(list, output);
        case Options::Mode::kList:
            return PrintMachines(options, list, output);
        case Options::Mode::kAdd:
            return AddMachine(options, list, output);
        case Options::Mode::kRemove:
            return RemoveMachines(options, list, output);
        case Options::Mode::kImport:
            // The descriptor of standard input goes along with the options. ImportMachines decides
            // when to read it.
            return ImportMachines(options, list, output, STDIN_FILENO);
        case Options::Mode::kLookup:
            return LookUpHosts(options, output);
        case Options::Mode::kScan:
            return ScanNetworks(options, list, output);
        case Options::Mode::kStatus:
            return CheckStatus(options, list, output);
        // Every mode not named above, waking included, ends up here. SIGPIPE is ignored only on
        // this path, so the other modes keep the default action.
        default:
            // A wake's job is its datagrams: a reader that went away (| head) must not stop
            // them. The failed write is reported once and the exit status says so. Listings
            // end at a closed pipe as other tools do.
            std::signal(SIGPIPE, SIG_IGN);
            return WakeMachines(options, list, output);
    }
}

}  // namespace

// Built by concatenation so that the default port shows as kWakePort's decimal value. The --help
// output above appends the list path after it.
std::string HelpText() {
    return "Usage: rousebeam-wake [OPTION]... NAME...\n"
           "  or:  rousebeam-wake [OPTION]... --all\n"
           "  or:  rousebeam-wake [OPTION]... --mac MAC --host HOST...\n"
           "  or:  rousebeam-wake [--timeout SECONDS] [--format FORMAT] --lookup HOST...\n"
           "  or:  rousebeam-wake [--timeout SECONDS] [--interface NAME] [--format FORMAT]\n"
           "         --scan [NETWORK]\n"
           "  or:  rousebeam-wake [--timeout SECONDS] [--format FORMAT]\n"
           "         --status NAME... | --all\n"
           "  or:  rousebeam-wake --list [--format FORMAT]\n"
           "  or:  rousebeam-wake --add NAME --mac MAC --host HOST\n"
           "  or:  rousebeam-wake [--timeout SECONDS] --add NAME --from HOST\n"
           "  or:  rousebeam-wake --remove NAME...\n"
           "  or:  rousebeam-wake --import FILE [--format FORMAT] [--host HOST]\n"
           "  or:  rousebeam-wake --list-path\n"
           "Wake computers over the local network: the machines saved in Rousebeam's list\n"
           "by their names (any letter case), every saved machine, or those given by their\n"
           "addresses. Also find out where a wake goes, the MAC of a host that is up, the\n"
           "machines of a network and which saved machines are up, without privileges.\n"
           "Add, remove, import and export the machines of that list.\n"
           "\n"
           "      --all              wake every saved machine, in the order of the list\n"
           "      --mac MAC          MAC address of a machine that is not saved: six pairs\n"
           "                           of hex digits, such as 00:1A:2B:3C:4D:5E\n"
           "      --host HOST        where its wake goes: broadcast address, IPv4 or IPv6\n"
           "                           address or host name; the n-th --host goes with\n"
           "                           the n-th --mac\n"
           "      --port N           UDP port of the wake datagram, 1 to 65535\n"
           "                           (default " +
           std::to_string(kWakePort) +
           ")\n"
           "      --interface NAME   send through this network interface only\n"
           "      --count N          datagrams for each machine, 1 to 100 (default 1), sent\n"
           "                           in rounds of every machine once\n"
           "      --interval MS      milliseconds between rounds, 0 to 60000 (default 100)\n"
           "      --wait HOST:PORT   then wait until HOST accepts a TCP connection on PORT;\n"
           "                           an IPv6 address in brackets: [2001:db8::5]:22\n"
           "      --timeout SECONDS  how long to wait, 1 to 86400 (default 120), or to\n"
           "                           look up, scan, check status or --add --from\n"
           "                           (default 10)\n"
           "  -v, --verbose          after each wake, where it goes and its bytes in hex;\n"
           "                           warnings of what may stop it on standard error\n"
           "  -n, --dry-run          as --verbose, but send nothing\n"
           "      --lookup           print HOST, its MAC and its directed broadcast, for\n"
           "                           each HOST that is up and on a local network\n"
           "      --scan             print the machines that answer on the local networks,\n"
           "                           or on NETWORK (A.B.C.D/N, at most 1024 addresses):\n"
           "                           address, MAC, reverse name and saved name\n"
           "      --status           print whether each saved machine NAME is up, down or\n"
           "                           unknown, with its address and how long ago it\n"
           "                           answered, or the reason\n"
           "      --list             print the saved machines: name, MAC and subnet\n"
           "      --format FORMAT    of --list, --lookup, --scan and --status: tsv\n"
           "                           (tab-separated, the default), csv or json; of\n"
           "                           --import also ethers (MAC NAME lines), else found\n"
           "                           from the content\n"
           "      --add NAME         save a machine, or update the one of that name, with\n"
           "                           --mac and --host, or with --from\n"
           "      --from HOST        with --add: take MAC and subnet from HOST, which must\n"
           "                           be up, as --lookup finds them\n"
           "      --remove           remove the machines NAME... from the list\n"
           "      --import FILE      add or update every machine of FILE (- for standard\n"
           "                           input) in one save, or none if a row is bad; --host\n"
           "                           gives the subnet of rows without one\n"
           "      --list-path        print the path of the list that is read, as it is\n"
           "  -q, --quiet            print nothing but failures\n"
           "  -h, --help             print this help and exit\n"
           "      --version          print the version and exit\n"
           "\n"
           "Texts from the list and the command line are printed with backslashes and\n"
           "control characters escaped: \\\\, \\t, \\n, \\r, \\xHH.\n"
           "Exit status: 0 when every wake was sent (and --wait was answered) or the list\n"
           "was changed, 1 when anything failed, 2 for a usage error. --status: 0 when\n"
           "every machine is up, 1 when any is down, 3 when none is down but some are\n"
           "unknown.\n";
}

int RunCommandLine(int argc, char** argv, Output& output) {
    // Assigned only when Run returns, and every handler below returns on its own, so it is never
    // read unset.
    int status;
    try {
        // Handlers are tried from top to bottom, and an exception caught by an earlier one never
        // reaches a later one. ParseOptions runs inside the try, so its errors land here too.
        status = Run(ParseOptions(argc, argv), output);
    } catch (const UsageError& error) {
        // Usage errors go to standard error with the hint to see --help, and give status 2, the
        // value the help text promises.
        output.PrintToError("rousebeam-wake: " + VisibleText(error.what()) +
                            "\nTry 'rousebeam-wake --help' for more information.");
        return 2;
    } catch (const EListReadException& error) {
        // "PATH: REASON", as tools report a file they cannot read; not an error box's text.
        output.PrintFailure(VisibleText(error.Message()));
        return 1;
    } catch (const Exception& error) {
        // Other program errors pass through OneLineMessage before escaping, so each failure prints
        // as a single line.
        output.PrintFailure(VisibleText(OneLineMessage(error.Message())));
        return 1;
    } catch (const std::exception& error) {
        // Standard library exceptions give only what(), which is escaped the same way.
        output.PrintFailure(VisibleText(error.what()));
        return 1;
    }
    // A full disk or a closed pipe must not pass for success in a script.
    return output.Failed() ? 1 : status;
}

}  // namespace rousebeam::cli
