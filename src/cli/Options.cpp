#include "cli/Options.h"

#include <getopt.h>

#include <limits>
#include <string_view>

namespace rousebeam::cli {
namespace {

enum LongOnly : int {
    kAll = 256,
    kMac,
    kHost,
    kPort,
    kCount,
    kInterval,
    kWait,
    kTimeout,
    kList,
    kListPath,
    kVersion,
};

constexpr option kLongOptions[] = {
    {"all", no_argument, nullptr, kAll},
    {"mac", required_argument, nullptr, kMac},
    {"host", required_argument, nullptr, kHost},
    {"port", required_argument, nullptr, kPort},
    {"count", required_argument, nullptr, kCount},
    {"interval", required_argument, nullptr, kInterval},
    {"wait", required_argument, nullptr, kWait},
    {"timeout", required_argument, nullptr, kTimeout},
    {"list", no_argument, nullptr, kList},
    {"list-path", no_argument, nullptr, kListPath},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// Leading ":" makes a missing value come back as ':' rather than '?'.
constexpr char kShortOptions[] = ":qh";

// Digits only: no sign, no blanks, no other base, so "0x10" or " 9" is an error, not a guess.
long ParseNumber(std::string_view text, std::string_view option, long lowest, long highest) {
    long value = 0;
    bool valid = !text.empty() && text.size() <= 10;
    for (char c : text) {
        if (c < '0' || c > '9') {
            valid = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (!valid || value < lowest || value > highest) {
        throw UsageError(std::string(option) + " needs a whole number from " +
                         std::to_string(lowest) + " to " + std::to_string(highest) + ", not '" +
                         std::string(text) + "'");
    }
    return value;
}

ServiceAddress ParseServiceAddress(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        throw UsageError("--wait needs HOST:PORT, not '" + std::string(text) + "'");
    }
    ServiceAddress address;
    address.text = text;
    address.host = text.substr(0, colon);
    address.port = static_cast<std::uint16_t>(
        ParseNumber(text.substr(colon + 1), "the port of --wait", 1, 65535));
    return address;
}

// The option as the user wrote it, for the message about it.
std::string OffendingOption(char** argv) {
    // optopt holds a short option's letter, or a long option's code above 255, or 0 for an
    // unknown long option, which only argv still shows.
    if (optopt > 0 && optopt < kAll) {
        return std::string("-") + static_cast<char>(optopt);
    }
    std::string_view written = argv[optind - 1];
    return std::string(written.substr(0, written.find('=')));
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    bool all = false;
    bool list = false;
    bool timeoutGiven = false;
    std::optional<std::string> mac;
    std::optional<std::string> host;

    opterr = 0;  // the messages below name the program the same way every other line does
    int option;
    while ((option = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1) {
        switch (option) {
            case kAll:
                all = true;
                break;
            case kMac:
                mac = optarg;
                break;
            case kHost:
                host = optarg;
                break;
            case kPort:
                options.port = static_cast<std::uint16_t>(ParseNumber(optarg, "--port", 1, 65535));
                break;
            case kCount:
                options.count = static_cast<int>(ParseNumber(optarg, "--count", 1, 100));
                break;
            case kInterval:
                options.interval =
                    std::chrono::milliseconds(ParseNumber(optarg, "--interval", 0, 60000));
                break;
            case kWait:
                options.wait = ParseServiceAddress(optarg);
                break;
            case kTimeout:
                options.timeout = std::chrono::seconds(ParseNumber(optarg, "--timeout", 1, 86400));
                timeoutGiven = true;
                break;
            case kList:
                list = true;
                break;
            case 'q':
                options.quiet = true;
                break;
            case 'h':
                options.mode = Options::Mode::kHelp;
                return options;
            case kVersion:
                options.mode = Options::Mode::kVersion;
                return options;
            case kListPath:
                options.mode = Options::Mode::kListPath;
                return options;
            case ':':
                throw UsageError("option '" + OffendingOption(argv) + "' needs a value");
            default:
                throw UsageError("unknown or ambiguous option '" + OffendingOption(argv) + "'");
        }
    }
    for (int i = optind; i < argc; ++i) {
        options.names.emplace_back(argv[i]);
    }

    if (mac.has_value() != host.has_value()) {
        throw UsageError(mac ? "--mac needs --host" : "--host needs --mac");
    }
    const int modes = int{!options.names.empty()} + int{all} + int{mac.has_value()} + int{list};
    if (modes == 0) {
        throw UsageError("no machine to wake: give NAME..., --all, or --mac with --host");
    }
    if (modes > 1) {
        throw UsageError("give only one of NAME..., --all, --mac with --host, and --list");
    }
    if (list && options.wait) {
        throw UsageError("--wait goes with a wake, not with --list");
    }
    if (timeoutGiven && !options.wait) {
        throw UsageError("--timeout goes with --wait");
    }

    if (all) {
        options.mode = Options::Mode::kAll;
    } else if (mac) {
        options.mode = Options::Mode::kAddress;
        options.mac = std::move(*mac);
        options.host = std::move(*host);
    } else if (list) {
        options.mode = Options::Mode::kList;
    }
    return options;
}

}  // namespace rousebeam::cli
