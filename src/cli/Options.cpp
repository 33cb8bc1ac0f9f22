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
    kLookup,
    kScan,
    kStatus,
    kAdd,
    kFrom,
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
    {"lookup", no_argument, nullptr, kLookup},
    {"scan", no_argument, nullptr, kScan},
    {"status", no_argument, nullptr, kStatus},
    {"add", required_argument, nullptr, kAdd},
    {"from", required_argument, nullptr, kFrom},
    {"remove", no_argument, nullptr, kRemove},
    {"import", required_argument, nullptr, kImport},
    {"format", required_argument, nullptr, kFormat},
    {"quiet", no_argument, nullptr, 'q'},
    {"verbose", no_argument, nullptr, 'v'},
    {"dry-run", no_argument, nullptr, 'n'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// Leading ":" makes a missing value come back as ':' rather than '?'.
constexpr char kShortOptions[] = ":qvnh";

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
    // An IPv6 address goes in brackets, since its own colons would hide the port's.
    if (text.front() == '[') {
        if (colon < 2 || text[colon - 1] != ']') {
            throw UsageError("--wait needs [IPV6-ADDRESS]:PORT, not '" + std::string(text) + "'");
        }
        address.host = text.substr(1, colon - 2);
        if (address.host.empty()) {
            throw UsageError("--wait needs [IPV6-ADDRESS]:PORT, not '" + std::string(text) + "'");
        }
    } else if (address.host.find(':') != std::string::npos) {
        throw UsageError("--wait needs an IPv6 address in brackets, as [2001:db8::5]:22, not '" +
                         std::string(text) + "'");
    }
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

// --lookup HOST..., --scan [NETWORK], --status NAME... or --status --all: they send no wake, so
// of the wake's options only --interface (where they look) and --timeout apply.
Options InquiryOptions(Options options, std::string_view inquiry, bool all, bool list,
                       bool addressed, bool timeoutGiven, const char* firstSendOption) {
    const std::string named = "--" + std::string(inquiry);
    if (list || addressed) {
        throw UsageError(named + " goes alone, not with " + (list ? "--list" : "--mac or --host"));
    }
    if (firstSendOption != nullptr) {
        throw UsageError("--" + std::string(firstSendOption) + " goes with a wake, not with " +
                         named);
    }
    if (!timeoutGiven) {
        options.timeout = std::chrono::seconds(10);
    }
    if (inquiry == "lookup") {
        if (all || options.names.empty()) {
            throw UsageError("--lookup needs the HOST... to look up");
        }
        for (const std::string& host : options.names) {
            if (host.empty()) {
                throw UsageError("--lookup needs a HOST, not an empty text");
            }
        }
        // The kernel's route decides where a host is reached; an interface would only hide that.
        if (!options.interfaceName.empty()) {
            throw UsageError("--interface goes with a wake, --scan or --status, not with --lookup");
        }
        options.mode = Options::Mode::kLookup;
    } else if (inquiry == "scan") {
        if (all || options.names.size() > 1) {
            throw UsageError("--scan takes at most one NETWORK, such as 192.0.2.0/24");
        }
        options.mode = Options::Mode::kScan;
    } else {
        if (all == !options.names.empty()) {
            throw UsageError("--status needs NAME... or --all");
        }
        options.mode = Options::Mode::kStatus;
    }
    return options;
}

// What a misplaced --format is told.
constexpr char kFormatGoesWith[] =
    "--format goes with --list, --import, --lookup, --scan or --status";

// The options of a command that changes the list: --add, --remove or --import.
Options EditOptions(Options options, const std::optional<std::string>& add,
                    const std::optional<std::string>& from, bool remove,
                    const std::optional<std::string>& import, std::vector<std::string> macs,
                    std::vector<std::string> hosts, bool timeoutGiven, const char* wakeOption,
                    const char* sendOption) {
    const std::string edit = add ? "--add" : remove ? "--remove" : "--import";
    if (int{add.has_value()} + int{remove} + int{import.has_value()} > 1) {
        throw UsageError("give only one of --add, --remove and --import");
    }
    if (from && !add) {
        throw UsageError("--from goes with --add, not with " + edit);
    }
    // --from looks the host up as --lookup does, so --timeout bounds it; nothing else of a wake.
    if (from && sendOption != nullptr) {
        throw UsageError("--" + std::string(sendOption) + " goes with a wake, not with --add");
    }
    if (from && !options.interfaceName.empty()) {
        throw UsageError("--interface goes with a wake, --scan or --status, not with --add");
    }
    if (!from && wakeOption != nullptr) {
        if (timeoutGiven && std::string_view(wakeOption) == "timeout") {
            throw UsageError("--timeout goes with a wake, --lookup, --scan, --status or --from");
        }
        throw UsageError("--" + std::string(wakeOption) + " goes with a wake, not with " + edit);
    }
    if (options.format && !import) {
        throw UsageError(kFormatGoesWith + (", not with " + edit));
    }
    if (add) {
        if (!options.names.empty()) {
            throw UsageError("--add saves one machine, named by its value; '" +
                             options.names.front() + "' is one too many");
        }
        options.mode = Options::Mode::kAdd;
        options.names = {*add};
        if (from) {
            if (!macs.empty() || !hosts.empty()) {
                throw UsageError("--add takes --from or --mac with --host, not both");
            }
            if (from->empty()) {
                throw UsageError("--from needs the name or address of a host that is up");
            }
            if (!timeoutGiven) {
                options.timeout = std::chrono::seconds(10);
            }
            options.fromHost = *from;
            return options;
        }
        if (macs.empty() || hosts.empty()) {
            throw UsageError("--add needs --mac and --host, or --from");
        }
        if (macs.size() > 1 || hosts.size() > 1) {
            throw UsageError("--add saves one machine: give one --mac and one --host");
        }
        if (hosts.front().empty()) {
            throw UsageError("--host needs a broadcast address, IPv4 address or host name");
        }
        options.addressed.push_back({MacOption(std::move(macs.front())), std::move(hosts.front())});
        return options;
    }
    if (!macs.empty()) {
        throw UsageError("--mac goes with a wake or --add, not with " + edit);
    }
    if (remove) {
        if (!hosts.empty()) {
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
    if (hosts.size() > 1) {
        throw UsageError("--import takes one --host, the subnet of /etc/ethers rows");
    }
    if (!hosts.empty() && hosts.front().empty()) {
        throw UsageError("--host needs a broadcast address, IPv4 address or host name");
    }
    options.mode = Options::Mode::kImport;
    options.importFile = *import;
    options.importSubnet = hosts.empty() ? std::string() : std::move(hosts.front());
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
    const char* firstSendOption = nullptr;  // of those, the first that only a sending one uses
    const char* inquiry = nullptr;          // --lookup, --scan or --status
    std::vector<std::string> macs;
    std::vector<std::string> hosts;
    std::optional<std::string> add;
    std::optional<std::string> from;
    bool remove = false;
    std::optional<std::string> import;

    opterr = 0;  // the messages below name the program the same way every other line does
    optind = 0;  // a fresh scan, also when called again in one process
    int option;
    int index = -1;
    while ((option = getopt_long(argc, argv, kShortOptions, kLongOptions, &index)) != -1) {
        const bool wakeOnly = option == kPort || option == kCount || option == kInterval ||
                              option == kWait || option == kTimeout || option == kInterface ||
                              option == 'v' || option == 'n';
        if (wakeOnly && firstWakeOption == nullptr) {
            firstWakeOption = option == 'v'   ? "verbose"
                              : option == 'n' ? "dry-run"
                                              : kLongOptions[index].name;
        }
        if (wakeOnly && option != kTimeout && option != kInterface && firstSendOption == nullptr) {
            firstSendOption = option == 'v'   ? "verbose"
                              : option == 'n' ? "dry-run"
                                              : kLongOptions[index].name;
        }
        switch (option) {
            case kAll:
                all = true;
                break;
            case kMac:
                macs.emplace_back(optarg);
                break;
            case kHost:
                hosts.emplace_back(optarg);
                break;
            case kLookup:
            case kScan:
            case kStatus:
                if (inquiry != nullptr && inquiry != kLongOptions[index].name) {
                    throw UsageError("give only one of --lookup, --scan and --status");
                }
                inquiry = kLongOptions[index].name;
                break;
            case 'v':
                options.verbose = true;
                break;
            case 'n':
                options.dryRun = true;
                options.verbose = true;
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
                options.timeoutGiven = true;
                break;
            case kInterface:
                // Empty would silently mean "as routed", which is not what was asked.
                if (*optarg == '\0') {
                    throw UsageError("--interface needs the name of a network interface");
                }
                options.interfaceName = optarg;
                break;
            case kList:
                list = true;
                break;
            case kAdd:
                add = optarg;
                break;
            case kFrom:
                from = optarg;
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

    if (options.quiet && options.verbose) {
        throw UsageError("give only one of --quiet and --verbose or --dry-run");
    }
    const int edits = int{add.has_value()} + int{remove} + int{import.has_value()};
    if (edits > 0) {
        if (all || list || inquiry != nullptr) {
            throw UsageError(
                "give only one of --all, --list, --lookup, --scan, --status, --add, --remove "
                "and --import");
        }
        return EditOptions(std::move(options), add, from, remove, import, std::move(macs),
                           std::move(hosts), timeoutGiven, firstWakeOption, firstSendOption);
    }
    if (from) {
        throw UsageError("--from goes with --add");
    }
    if (options.format == Format::kEthers) {
        throw UsageError("--format ethers goes with --import only");
    }
    if (inquiry != nullptr) {
        return InquiryOptions(std::move(options), inquiry, all, list,
                              !macs.empty() || !hosts.empty(), timeoutGiven, firstSendOption);
    }
    if (macs.size() != hosts.size()) {
        if (hosts.empty() || macs.empty()) {
            throw UsageError(hosts.empty() ? "--mac needs --host" : "--host needs --mac");
        }
        throw UsageError("give one --host for each --mac: " + std::to_string(macs.size()) +
                         " --mac and " + std::to_string(hosts.size()) + " --host");
    }
    const bool addressed = !macs.empty();
    const int modes = int{!options.names.empty()} + int{all} + int{addressed} + int{list};
    if (modes == 0) {
        throw UsageError("no machine to wake: give NAME..., --all, or --mac with --host");
    }
    if (modes > 1) {
        throw UsageError("give only one of NAME..., --all, --mac with --host, and --list");
    }
    if (options.format && !list) {
        throw UsageError(kFormatGoesWith + std::string(", not with a wake"));
    }
    if (list && firstWakeOption != nullptr) {
        throw UsageError("--" + std::string(firstWakeOption) +
                         " goes with a wake, not with --list");
    }

    if (all) {
        options.mode = Options::Mode::kAll;
    } else if (addressed) {
        options.mode = Options::Mode::kAddress;
        for (std::size_t i = 0; i < macs.size(); ++i) {
            options.addressed.push_back({MacOption(std::move(macs[i])), std::move(hosts[i])});
        }
    } else if (list) {
        options.mode = Options::Mode::kList;
    }
    return options;
}

}  // namespace rousebeam::cli
