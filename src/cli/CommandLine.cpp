#include "cli/CommandLine.h"

#include <exception>

#include "cli/Commands.h"
#include "cli/Options.h"
#include "common/Exception.h"
#include "machines/IniFile.h"
#include "machines/ListLocation.h"
#include "wake/WakeDatagram.h"

namespace rousebeam::cli {
namespace {

int Run(const Options& options, Output& output) {
    if (options.mode == Options::Mode::kVersion) {
        output.Print("rousebeam-wake " ROUSEBEAM_VERSION);
        return 0;
    }
    const MachineListFiles list = LocateMachineList();
    switch (options.mode) {
        case Options::Mode::kHelp:
            output.Print(HelpText() + "\nThe list is the file " +
                         VisibleText(IniFile(list).ReadPath()) + ".");
            return 0;
        case Options::Mode::kListPath:
            output.Print(VisibleText(IniFile(list).ReadPath()));
            return 0;
        case Options::Mode::kList:
            return ListMachines(list, output);
        default:
            return WakeMachines(options, list, output);
    }
}

}  // namespace

std::string HelpText() {
    return "Usage: rousebeam-wake [OPTION]... NAME...\n"
           "  or:  rousebeam-wake [OPTION]... --all\n"
           "  or:  rousebeam-wake [OPTION]... --mac MAC --host HOST\n"
           "  or:  rousebeam-wake --list\n"
           "  or:  rousebeam-wake --list-path\n"
           "Wake computers over the local network: the machines saved in Rousebeam's list\n"
           "by their names (any letter case), every saved machine, or one given by its\n"
           "addresses.\n"
           "\n"
           "      --all              wake every saved machine, in the order of the list\n"
           "      --mac MAC          MAC address of a machine that is not saved: six pairs\n"
           "                           of hex digits, such as 00:1A:2B:3C:4D:5E\n"
           "      --host HOST        where its wake goes: broadcast address, IPv4 address\n"
           "                           or host name\n"
           "      --port N           UDP port of the wake datagram, 1 to 65535\n"
           "                           (default " +
           std::to_string(kWakePort) +
           ")\n"
           "      --interface NAME   send through this network interface only\n"
           "      --count N          datagrams for each machine, 1 to 100 (default 1)\n"
           "      --interval MS      milliseconds between them, 0 to 60000 (default 100)\n"
           "      --wait HOST:PORT   then wait until HOST accepts a TCP connection on PORT\n"
           "      --timeout SECONDS  how long to wait, 1 to 86400 (default 120)\n"
           "      --list             print the saved machines: name, MAC and subnet,\n"
           "                           tab-separated\n"
           "      --list-path        print the path of the list that is read, and exit\n"
           "  -q, --quiet            print nothing but failures\n"
           "  -h, --help             print this help and exit\n"
           "      --version          print the version and exit\n"
           "\n"
           "Texts from the list and the command line are printed with backslashes and\n"
           "control characters escaped: \\\\, \\t, \\n, \\r, \\xHH.\n"
           "Exit status: 0 when every wake was sent (and --wait was answered), 1 when any\n"
           "failed, 2 for a usage error.\n";
}

int RunCommandLine(int argc, char** argv, Output& output) {
    int status;
    try {
        status = Run(ParseOptions(argc, argv), output);
    } catch (const UsageError& error) {
        output.PrintToError("rousebeam-wake: " + VisibleText(error.what()) +
                            "\nTry 'rousebeam-wake --help' for more information.");
        return 2;
    } catch (const EListReadException& error) {
        // "PATH: REASON", as tools report a file they cannot read; not an error box's text.
        output.PrintFailure(VisibleText(error.Message()));
        return 1;
    } catch (const Exception& error) {
        output.PrintFailure(VisibleText(OneLineMessage(error.Message())));
        return 1;
    } catch (const std::exception& error) {
        output.PrintFailure(VisibleText(error.what()));
        return 1;
    }
    // A full disk or a closed pipe must not pass for success in a script.
    return output.Failed() ? 1 : status;
}

}  // namespace rousebeam::cli
