// rousebeam-wake: wakes machines of Rousebeam's list, or one given by its addresses, from a
// terminal or a script.
#include <cstdio>
#include <exception>
#include <string>

#include "cli/Commands.h"
#include "cli/Options.h"
#include "common/Exception.h"
#include "machines/IniFile.h"
#include "machines/MachineListPath.h"

namespace {

constexpr char kUsage[] =
    "Usage: rousebeam-wake [OPTION]... NAME...\n"
    "  or:  rousebeam-wake [OPTION]... --all\n"
    "  or:  rousebeam-wake [OPTION]... --mac MAC --host HOST\n"
    "  or:  rousebeam-wake --list\n"
    "  or:  rousebeam-wake --list-path\n"
    "Wake computers over the local network: the machines saved in Rousebeam's list by their\n"
    "names (any letter case), every saved machine, or one given by its addresses.\n"
    "\n"
    "      --all              wake every saved machine, in the order of the list\n"
    "      --mac MAC          MAC address of a machine that is not saved\n"
    "      --host HOST        where its wake goes: broadcast address, IPv4 address or host name\n"
    "      --port N           UDP port of the wake datagram, 1 to 65535 (default 2050)\n"
    "      --count N          datagrams for each machine, 1 to 100 (default 1)\n"
    "      --interval MS      milliseconds between them, 0 to 60000 (default 100)\n"
    "      --wait HOST:PORT   then wait until HOST accepts a TCP connection on PORT\n"
    "      --timeout SECONDS  how long to wait, 1 to 86400 (default 120)\n"
    "      --list             print the saved machines: name, MAC and subnet, tab-separated\n"
    "      --list-path        print the path of the list that is read, and exit\n"
    "  -q, --quiet            print nothing but failures\n"
    "  -h, --help             print this help and exit\n"
    "      --version          print the version and exit\n"
    "\n"
    "Exit status: 0 when every wake was sent (and --wait was answered), 1 when any failed,\n"
    "2 for a usage error.\n";

// The file that the list is read from now: the user's own list once it exists.
std::string ListReadPath() {
    return rousebeam::IniFile(rousebeam::LocateMachineList()).ReadPath();
}

void PrintUsageError(const char* message) {
    std::fprintf(stderr, "rousebeam-wake: %s\nTry 'rousebeam-wake --help' for more information.\n",
                 message);
}

int Run(int argc, char** argv) {
    using rousebeam::cli::Options;
    const Options options = rousebeam::cli::ParseOptions(argc, argv);
    switch (options.mode) {
        case Options::Mode::kHelp:
            std::fputs(kUsage, stdout);
            std::printf("\nThe list is the file %s.\n", ListReadPath().c_str());
            return 0;
        case Options::Mode::kVersion:
            std::puts("rousebeam-wake " ROUSEBEAM_VERSION);
            return 0;
        case Options::Mode::kListPath:
            std::puts(ListReadPath().c_str());
            return 0;
        case Options::Mode::kList:
            return rousebeam::cli::ListMachines(rousebeam::LocateMachineList());
        default:
            return rousebeam::cli::WakeMachines(options, rousebeam::LocateMachineList());
    }
}

}  // namespace

int main(int argc, char** argv) {
    int status;
    try {
        status = Run(argc, argv);
    } catch (const rousebeam::cli::UsageError& error) {
        PrintUsageError(error.what());
        return 2;
    } catch (const rousebeam::Exception& error) {
        std::fprintf(stderr, "rousebeam-wake: %s\n",
                     rousebeam::cli::OneLineMessage(error.Message()).c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rousebeam-wake: %s\n", error.what());
        return 1;
    }
    // A full disk or a closed pipe must not pass for success in a script.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("rousebeam-wake: cannot write to standard output\n", stderr);
        return 1;
    }
    return status;
}
