#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "wake/WakeDatagram.h"

namespace rousebeam::cli {

// A command line that cannot be run; what() is the line to print before the hint to --help.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where --wait tries its TCP connection; text is HOST:PORT as given, for the messages.
struct ServiceAddress {
    std::string text;
    std::string host;
    std::uint16_t port = 0;
};

// A machine given by its addresses on the command line.
struct AddressedMachine {
    std::string mac;  // six pairs of hex digits in one of the usual notations
    std::string host;
};

// The formats for scripts: of what --list, --lookup, --scan and --status print (ethers only for
// --import), and of --import input.
enum class Format { kTsv, kCsv, kJson, kEthers };  // as --format names them, in this order

struct Options {
    enum class Mode {
        kNames,
        kAll,
        kAddress,
        kList,
        kListPath,
        kHelp,
        kVersion,
        kLookup,  // names are the hosts
        kScan,    // names holds the network, if one was given
        kStatus,  // names are the machines; none with --all
        kAdd,     // names holds the one name; addressed its --mac and --host, or fromHost is set
        kRemove,
        kImport,
    };

    Mode mode = Mode::kNames;
    std::vector<std::string> names;
    std::vector<AddressedMachine> addressed;  // the n-th --mac with the n-th --host
    std::string fromHost;          // --add --from: the host whose MAC and network are saved
    std::string importFile;        // "-" for standard input
    std::string importSubnet;      // --import's --host: the subnet of /etc/ethers rows
    std::optional<Format> format;  // nullopt: tsv for output, found from the content on import
    std::uint16_t port = kWakePort;
    std::string interfaceName;  // empty: as the system routes
    int count = 1;
    std::chrono::milliseconds interval{100};
    std::optional<ServiceAddress> wait;
    std::chrono::seconds timeout{120};  // of --wait; 10 s of --lookup, --scan, --status, --from
    bool timeoutGiven = false;          // --timeout given: it bounds a wake's name lookups too
    bool quiet = false;
    bool verbose = false;  // say where each datagram goes, and what may stop it
    bool dryRun = false;   // all of verbose, and send nothing
};

// Reads the command line with getopt_long, from its start on each call. Throws UsageError.
Options ParseOptions(int argc, char** argv);

}  // namespace rousebeam::cli
