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
    std::string host;  // for --import, the subnet of rows that give none
    std::uint16_t port = 0;
};

// The formats for scripts: of --list output (ethers only for --import), and of --import input.
enum class Format { kTsv, kCsv, kJson, kEthers };

struct Options {
    enum class Mode {
        kNames,
        kAll,
        kAddress,
        kList,
        kListPath,
        kAdd,
        kRemove,
        kImport,
        kHelp,
        kVersion
    };

    Mode mode = Mode::kNames;
    std::vector<std::string> names;  // to wake or remove; --add's one name
    std::string importFile;          // "-" for standard input
    std::optional<Format> format;    // nullopt: tsv for --list, found from the content on import
    std::string mac;                 // six pairs of hex digits in one of the usual notations
    std::string host;
    std::uint16_t port = kWakePort;
    std::string interfaceName;  // empty: as the system routes
    int count = 1;
    std::chrono::milliseconds interval{100};
    std::optional<ServiceAddress> wait;
    std::chrono::seconds timeout{120};
    bool quiet = false;
};

// Reads the command line with getopt_long, from its start on each call. Throws UsageError.
Options ParseOptions(int argc, char** argv);

}  // namespace rousebeam::cli
