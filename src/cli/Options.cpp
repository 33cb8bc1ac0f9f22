#include "cli/Options.h"

#include <getopt.h>

#include <limits>
#include <string_view>
#include <utility>

#include "wake/MacText.h"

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
    kInterface,
    kList,
    kListPath,
    kVersion,
    kAdd,
    kRemove,
    kImport,
    kFormat,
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
    {"interface", required_argument, nullptr, kInterface},
    {"list", no_argument, nullptr, kList},
    {"list-path", no_argument, nullptr, kListPath},
    {"add", required_argument, nullptr, kAdd},
    {"remove", no_argument, nullptr, kRemove},
    {"import", required_argument, nullptr, kImport},
    {"format", required_argument, nullptr, kFormat},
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
    // An IPv6 address, bracketed or not: the wake and the wait resolve IPv4 only.
    if (text.front() == '[' || text.substr(0, colon).find(':') != std::string_view::npos) {
        throw UsageError("--wait is IPv4 only: give an IPv4 address or host name, not '" +
                         std::string(text) + "'");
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
    std::string_view written = argv[optind - 1];
    if (optopt > 0 && optopt < kAll && !written.starts_with("--")) {
        return std::string("-") + static_cast<char>(optopt);
    }
    return std::string(written.substr(0, written.find('=')));
}

// "--help=x": getopt_long reports a value given to an option that takes none like an unknown
// option, with optopt set to the option's code. Its full name, or nullptr for any other fault.
const char* OptionGivenAValue(char** argv) {
    std::string_view written = argv[optind - 1];
    if (optopt == 0 || !written.starts_with("--") || written.find('=') == std::string_view::npos) {
        return nullptr;
    }
    for (const option& known : kLongOptions) {
        if (known.name != nullptr && known.val == optopt && known.has_arg == no_argument) {
            return known.name;
        }
    }
    return nullptr;
}

std::string MacOption(std::string mac) {
    if (!IsStrictMacNotation(mac)) {
        throw UsageError("--mac needs six pairs of hex digits, such as 00:1A:2B:3C:4D:5E, not '" +
                         mac + "'");
    }
    return mac;
}

// The options of a command that changes the list: --add, --remove or --import.
Options EditOptions(Options options, const std::optional<std::string>& add, bool remove,
                    const std::optional<std::string>& import, const std::optional<std::string>& mac,
                    const std::optional<std::string>& host, const char* wakeOption) {
    const char* edit = add ? "--add" : remove ? "--remove" : "--import";
    if (int{add.has_value()} + int{remove} + int{import.has_value()} > 1) {
        throw UsageError("give only one of --add, --remove and --import");
    }
    if (wakeOption != nullptr) {
        throw UsageError("--" + std::string(wakeOption) + " goes with a wake, not with " + edit);
    }
    if (options.format && !import) {
        throw UsageError("--format goes with --list or --import");
    }
    if (add) {
        if (!options.names.empty()) {
            throw UsageError("--add saves one machine, named by its value; '" +
                             options.names.front() + "' is one too many");
        }
        if (!mac || !host) {
            throw UsageError("--add needs --mac and --host");
        }
        if (host->empty()) {
            throw UsageError("--host needs a broadcast address, IPv4 address or host name");
        }
        options.mode = Options::Mode::kAdd;
        options.names = {*add};
        options.mac = MacOption(*mac);
        options.host = *host;
        return options;
    }
    if (mac) {
        throw UsageError(std::string("--mac goes with a wake or --add, not with ") + edit);
    }
    if (remove) {
        if (host) {
            throw UsageError("--host goes with a wake, --add or --import, not with --remove");
        }
        if (options.names.empty()) {
            throw UsageError("--remove needs the NAME... of the machines to remove");
        }
        options.mode = Options::Mode::kRemove;
        return options;
    }
    if (!options.names.empty()) {
        throw UsageError("--import takes its machines from FILE, not '" + options.names.front() +
                         "'");
    }
    if (host && host->empty()) {
        throw UsageError("--host needs a broadcast address, IPv4 address or host name");
    }
    options.mode = Options::Mode::kImport;
    options.importFile = *import;
    options.host = host.value_or("");
    return options;
}

Format FormatOption(std::string_view name) {
    constexpr std::pair<std::string_view, Format> kFormats[] = {{"tsv", Format::kTsv},
                                                                {"csv", Format::kCsv},
                                                                {"json", Format::kJson},
                                                                {"ethers", Format::kEthers}};
    for (const auto& [known, format] : kFormats) {
        if (name == known) {
            return format;
        }
    }
    throw UsageError("--format needs tsv, csv, json or ethers, not '" + std::string(name) + "'");
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    bool all = false;
    bool list = false;
    bool timeoutGiven = false;
    const char* firstWakeOption = nullptr;  // the first of those that only a wake uses
    std::optional<std::string> mac;
    std::optional<std::string> host;
    std::optional<std::string> add;
    bool remove = false;
    std::optional<std::string> import;

    opterr = 0;  // the messages below name the program the same way every other line does
    optind = 0;  // a fresh scan, also when called again in one process
    int option;
    int index = -1;
    while ((option = getopt_long(argc, argv, kShortOptions, kLongOptions, &index)) != -1) {
        const bool wakeOnly = option == kPort || option == kCount || option == kInterval ||
                              option == kWait || option == kTimeout || option == kInterface;
        if (wakeOnly && firstWakeOption == nullptr) {
            firstWakeOption = kLongOptions[index].name;
        }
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
            case kInterface:
                options.interfaceName = optarg;
                break;
            case kList:
                list = true;
                break;
            case kAdd:
                add = optarg;
                break;
            case kRemove:
                remove = true;
                break;
            case kImport:
                import = optarg;
                break;
            case kFormat:
                options.format = FormatOption(optarg);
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
                if (const char* name = OptionGivenAValue(argv)) {
                    throw UsageError("option '--" + std::string(name) + "' takes no value");
                }
                throw UsageError("unknown or ambiguous option '" + OffendingOption(argv) + "'");
        }
    }
    for (int i = optind; i < argc; ++i) {
        options.names.emplace_back(argv[i]);
    }

    const int edits = int{add.has_value()} + int{remove} + int{import.has_value()};
    if (edits > 0) {
        if (all || list) {
            throw UsageError("give only one of --all, --list, --add, --remove and --import");
        }
        return EditOptions(std::move(options), add, remove, import, mac, host, firstWakeOption);
    }
    if (options.format && !list) {
        throw UsageError("--format goes with --list or --import");
    }
    if (options.format == Format::kEthers) {
        throw UsageError("--format ethers goes with --import only");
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
    if (list && firstWakeOption != nullptr) {
        throw UsageError("--" + std::string(firstWakeOption) +
                         " goes with a wake, not with --list");
    }
    if (timeoutGiven && !options.wait) {
        throw UsageError("--timeout goes with --wait");
    }

    if (all) {
        options.mode = Options::Mode::kAll;
    } else if (mac) {
        options.mode = Options::Mode::kAddress;
        options.mac = MacOption(std::move(*mac));
        options.host = std::move(*host);
    } else if (list) {
        options.mode = Options::Mode::kList;
    }
    return options;
}

}  // namespace rousebeam::cli
