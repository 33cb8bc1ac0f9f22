#include "cli/Options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <string_view>
#include <utility>

#include "wake/MacText.h"

namespace rousebeam::cli {
namespace {

// The kinds of command an option may go with, in the order the messages name them.
enum Use : unsigned {
    kWake = 1,  // NAME..., --all, or --mac with --host
    kList = 1 << 1,
    kAdd = 1 << 2,
    kRemove = 1 << 3,
    kImport = 1 << 4,
    kLookup = 1 << 5,
    kScan = 1 << 6,
    kStatus = 1 << 7,
    kFrom = 1 << 8,  // --add with --from, which looks its host up as --lookup does
    kEdits = kAdd | kRemove | kImport,
    kInquiries = kLookup | kScan | kStatus,
    kAny = (1 << 9) - 1,
};
constexpr std::string_view kUseTexts[] = {"a wake",   "--list", "--add",    "--remove", "--import",
                                          "--lookup", "--scan", "--status", "--from"};

using Mode = Options::Mode;
struct Reading;
enum Argument { kFlag = no_argument, kValue = required_argument };

struct Row {
    const char* name;                           // the long spelling
    char letter;                                // the short one, if any
    int argument;                               // kFlag or kValue
    unsigned chooses;                           // the command it asks for, if it asks for one
    unsigned goesWith;                          // the commands it is accepted with
    void (*take)(Reading&, const char* value);  // what it sets
};

// What the command line has said so far.
struct Reading {
    Options options;
    std::vector<const Row*> given;  // in the order written
    unsigned chosen = 0;            // of the rows' `chooses`
    std::vector<std::string> macs;
    std::vector<std::string> hosts;
    std::string added;  // --add's NAME

    bool Chose(unsigned uses) const { return (chosen & uses) != 0; }
    bool Gave(const Row& row) const { return std::ranges::find(given, &row) != given.end(); }
};

// Digits only: no sign, no blanks, no other base, so "0x10" or " 9" is an error, not a guess.
long ParseNumber(std::string_view text, std::string_view option, long lowest, long highest) {
    unsigned long value = 0;  // unsigned, so from_chars takes no sign
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || text.size() > 10 ||
        static_cast<long>(value) < lowest || static_cast<long>(value) > highest) {
        throw UsageError(std::string(option) + " needs a whole number from " +
                         std::to_string(lowest) + " to " + std::to_string(highest) + ", not '" +
                         std::string(text) + "'");
    }
    return static_cast<long>(value);
}

ServiceAddress ParseServiceAddress(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        throw UsageError("--wait needs HOST:PORT, not '" + std::string(text) + "'");
    }
    ServiceAddress address{std::string(text), std::string(text.substr(0, colon))};
    // An IPv6 address goes in brackets, since its own colons would hide the port's.
    if (text.front() == '[') {
        if (colon < 3 || text[colon - 1] != ']') {  // also "[]:22"
            throw UsageError("--wait needs [IPV6-ADDRESS]:PORT, not '" + std::string(text) + "'");
        }
        address.host = text.substr(1, colon - 2);
    } else if (address.host.find(':') != std::string::npos) {
        throw UsageError("--wait needs an IPv6 address in brackets, as [2001:db8::5]:22, not '" +
                         std::string(text) + "'");
    }
    address.port = static_cast<std::uint16_t>(
        ParseNumber(text.substr(colon + 1), "the port of --wait", 1, 65535));
    return address;
}

Format ParseFormat(std::string_view name) {
    constexpr std::string_view kNames[] = {"tsv", "csv", "json", "ethers"};  // as Format's
    const auto known = std::ranges::find(kNames, name);
    if (known == std::end(kNames)) {
        throw UsageError("--format needs tsv, csv, json or ethers, not '" + std::string(name) +
                         "'");
    }
    return static_cast<Format>(known - kNames);
}

// The row being read is the last given, so the message names the option as the table spells it.
template <auto field, long lowest, long highest>
void Number(Reading& r, const char* value) {
    using Type = std::remove_reference_t<decltype(r.options.*field)>;
    const std::string option = "--" + std::string(r.given.back()->name);
    r.options.*field = Type(ParseNumber(value, option, lowest, highest));
}
void Keep(Reading&, const char*) {}  // for an option that only chooses a command

// One row an option. The rows' order is the order in which the faults of the options that choose
// no command are told, and that of the commands in "give only one of".
constexpr Row kRows[] = {
    {"all", 0, kFlag, kWake, kWake | kStatus, Keep},
    {"list", 0, kFlag, kList, kList, Keep},
    {"list-path", 0, kFlag, 0, kAny, [](auto& r, auto) { r.options.mode = Mode::kListPath; }},
    {"lookup", 0, kFlag, kLookup, kLookup, Keep},
    {"scan", 0, kFlag, kScan, kScan, Keep},
    {"status", 0, kFlag, kStatus, kStatus, Keep},
    {"add", 0, kValue, kAdd, kAdd, [](auto& r, auto name) { r.added = name; }},
    {"from", 0, kValue, kFrom, kAdd, [](auto& r, auto host) { r.options.fromHost = host; }},
    {"remove", 0, kFlag, kRemove, kRemove, Keep},
    {"import", 0, kValue, kImport, kImport,
     [](auto& r, auto file) { r.options.importFile = file; }},
    {"port", 0, kValue, 0, kWake, Number<&Options::port, 1, 65535>},
    {"count", 0, kValue, 0, kWake, Number<&Options::count, 1, 100>},
    {"interval", 0, kValue, 0, kWake, Number<&Options::interval, 0, 60000>},
    {"wait", 0, kValue, 0, kWake,
     [](auto& r, auto value) { r.options.wait = ParseServiceAddress(value); }},
    {"verbose", 'v', kFlag, 0, kWake, [](auto& r, auto) { r.options.verbose = true; }},
    {"dry-run", 'n', kFlag, 0, kWake,
     [](auto& r, auto) { r.options.dryRun = r.options.verbose = true; }},
    {"timeout", 0, kValue, 0, kWake | kInquiries | kFrom,
     [](auto& r, auto value) {
         Number<&Options::timeout, 1, 86400>(r, value);
         r.options.timeoutGiven = true;
     }},
    {"interface", 0, kValue, 0, kWake | kScan | kStatus,
     [](auto& r, auto name) {
         // Empty would silently mean "as routed", which is not what was asked.
         if (*name == '\0') {
             throw UsageError("--interface needs the name of a network interface");
         }
         r.options.interfaceName = name;
     }},
    {"format", 0, kValue, 0, kList | kImport | kInquiries,
     [](auto& r, auto name) { r.options.format = ParseFormat(name); }},
    {"mac", 0, kValue, 0, kWake | kAdd, [](auto& r, auto mac) { r.macs.emplace_back(mac); }},
    {"host", 0, kValue, 0, kWake | kAdd | kImport,
     [](auto& r, auto host) { r.hosts.emplace_back(host); }},
    {"quiet", 'q', kFlag, 0, kAny, [](auto& r, auto) { r.options.quiet = true; }},
    {"help", 'h', kFlag, 0, kAny, [](auto& r, auto) { r.options.mode = Mode::kHelp; }},
    {"version", 0, kFlag, 0, kAny, [](auto& r, auto) { r.options.mode = Mode::kVersion; }},
};

// getopt_long's code of a row: its letter, or a number above every letter.
constexpr int kLongOnly = 256;
constexpr int Code(const Row& row) {
    return row.letter != 0 ? row.letter : kLongOnly + static_cast<int>(&row - kRows);
}

constexpr auto kLongOptions = [] {
    std::array<option, std::size(kRows) + 1> options{};  // ends in a row of zeros
    for (const Row& row : kRows) {
        options[&row - kRows] = {row.name, row.argument, nullptr, Code(row)};
    }
    return options;
}();

// Leading ":" makes a missing value come back as ':' rather than '?'. No letter takes a value.
constexpr auto kShortOptions = [] {
    std::array<char, std::size(kRows) + 2> letters{':'};
    std::size_t end = 1;
    for (const Row& row : kRows) {
        letters[end] = row.letter;
        end += row.letter != 0 ? 1 : 0;
    }
    return letters;
}();

const Row* RowOfCode(int code) {
    const auto row =
        std::ranges::find_if(kRows, [code](const Row& row) { return Code(row) == code; });
    return row == std::end(kRows) ? nullptr : row;
}

const Row& RowChoosing(unsigned use) {
    return *std::ranges::find_if(kRows, [use](const Row& row) { return row.chooses == use; });
}

// What getopt_long could not read, `code` being ':' for a missing value.
std::string UnreadOption(int code, char** argv) {
    // optopt holds a short option's letter, or a long option's code above 255, or 0 for an
    // unknown long option, which only argv still shows.
    const std::string_view written = argv[optind - 1];
    const bool spelt = written.starts_with("--");
    const std::string option = optopt > 0 && optopt < kLongOnly && !spelt
                                   ? std::string("-") + static_cast<char>(optopt)
                                   : std::string(written.substr(0, written.find('=')));
    if (code == ':') {
        return "option '" + option + "' needs a value";
    }
    // "--help=x" comes back as an unknown option, with optopt set to the option's code.
    const Row* row = RowOfCode(optopt);
    if (spelt && option != written && row != nullptr && row->argument == kFlag) {
        return "option '--" + std::string(row->name) + "' takes no value";
    }
    return "unknown or ambiguous option '" + option + "'";
}

// "A, B or C", or "A, B and C".
std::string Join(const std::vector<std::string>& words, const std::string& last) {
    std::string joined = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        joined += (i + 1 == words.size() ? last : ", ") + words[i];
    }
    return joined;
}

std::string Describe(unsigned uses) {
    std::vector<std::string> texts;
    for (unsigned bit = 0; bit < std::size(kUseTexts); ++bit) {
        if ((uses & (1u << bit)) != 0) {
            texts.emplace_back(kUseTexts[bit]);
        }
    }
    return Join(texts, " or ");
}

std::string OneOf(unsigned uses) {
    std::vector<std::string> names;
    for (const Row& row : kRows) {
        if ((row.chooses & uses) != 0) {
            names.push_back("--" + std::string(row.name));
        }
    }
    return "give only one of " + Join(names, " and ");
}

// What `row` goes with, of `uses`.
std::string GoesWith(const Row& row, unsigned uses = kAny) {
    return "--" + std::string(row.name) + " goes with " + Describe(row.goesWith & uses);
}

// `use` named by its first command: --add for --add --from.
std::string NotWith(unsigned use) {
    return ", not with " + Describe(use & (0u - use));
}

// The first of the wake's own settings given, in the order written, that `use` does not take,
// as a wake's, whatever else it goes with. With `sending`, of those only a sending wake takes.
void RefuseWakeSettings(const Reading& r, unsigned use, bool sending) {
    for (const Row* row : r.given) {
        // Unlike --mac and --host, a wake's own settings go with no edit of the list.
        const bool own = sending ? row->goesWith == kWake
                                 : row->chooses == 0 && (row->goesWith & (kWake | kEdits)) == kWake;
        if (!own || (row->goesWith & use) != 0) {
            continue;
        }
        // --timeout goes with --add --from, which "not with --add" would deny.
        if ((use & kEdits) != 0 && (row->goesWith & kFrom) != 0) {
            throw UsageError(GoesWith(*row));
        }
        throw UsageError(GoesWith(*row, kWake) + NotWith(use));
    }
}

// Of the options that choose no command, in the rows' order, the first that `use` does not take.
void RefuseSettings(const Reading& r, unsigned use) {
    for (const Row& row : kRows) {
        if (row.chooses == 0 && (row.goesWith & use) == 0 && r.Gave(row)) {
            throw UsageError(GoesWith(row) + NotWith(use));
        }
    }
}

std::string MacOption(std::string mac) {
    if (!IsStrictMacNotation(mac)) {
        throw UsageError("--mac needs six pairs of hex digits, such as 00:1A:2B:3C:4D:5E, not '" +
                         mac + "'");
    }
    return mac;
}

std::string HostOption(std::string host) {
    if (host.empty()) {
        throw UsageError("--host needs a broadcast address, IPv4 address or host name");
    }
    return host;
}

Options AddOptions(Reading& r, bool from) {
    Options& options = r.options;
    if (!options.names.empty()) {
        throw UsageError("--add saves one machine, named by its value; '" + options.names.front() +
                         "' is one too many");
    }
    options.mode = Mode::kAdd;
    options.names = {r.added};
    if (from) {
        if (!r.macs.empty() || !r.hosts.empty()) {
            throw UsageError("--add takes --from or --mac with --host, not both");
        }
        if (options.fromHost.empty()) {
            throw UsageError("--from needs the name or address of a host that is up");
        }
        return std::move(options);
    }
    if (r.macs.empty() || r.hosts.empty()) {
        throw UsageError("--add needs --mac and --host, or --from");
    }
    if (r.macs.size() > 1 || r.hosts.size() > 1) {
        throw UsageError("--add saves one machine: give one --mac and one --host");
    }
    std::string host = HostOption(std::move(r.hosts.front()));
    options.addressed.push_back({MacOption(std::move(r.macs.front())), std::move(host)});
    return std::move(options);
}

// --add, --remove or --import.
Options EditOptions(Reading& r) {
    if (r.Chose(kWake | kList | kInquiries)) {
        throw UsageError(OneOf(kWake | kList | kInquiries | kEdits));
    }
    if (std::popcount(r.chosen & kEdits) > 1) {
        throw UsageError(OneOf(kEdits));
    }
    const unsigned use = r.Chose(kAdd) ? r.chosen & (kAdd | kFrom) : r.chosen & kEdits;
    if (r.Chose(kFrom) && (use & kAdd) == 0) {
        throw UsageError(GoesWith(RowChoosing(kFrom)) + NotWith(use));
    }
    // --from looks its host up as --lookup does: --timeout bounds it, nothing else of a wake.
    RefuseWakeSettings(r, use, (use & kFrom) != 0);
    RefuseSettings(r, use);
    if ((use & kAdd) != 0) {
        return AddOptions(r, (use & kFrom) != 0);
    }
    Options& options = r.options;
    if (use == kRemove) {
        if (options.names.empty()) {
            throw UsageError("--remove needs the NAME... of the machines to remove");
        }
        options.mode = Mode::kRemove;
        return std::move(options);
    }
    if (!options.names.empty()) {
        throw UsageError("--import takes its machines from FILE, not '" + options.names.front() +
                         "'");
    }
    if (r.hosts.size() > 1) {
        throw UsageError("--import takes one --host, the subnet of /etc/ethers rows");
    }
    if (!r.hosts.empty()) {
        options.importSubnet = HostOption(std::move(r.hosts.front()));
    }
    options.mode = Mode::kImport;
    return std::move(options);
}

// --lookup HOST..., --scan [NETWORK], --status NAME... or --status --all.
Options InquiryOptions(Reading& r) {
    const unsigned use = r.chosen & kInquiries;
    Options& options = r.options;
    if (r.Chose(kList) || !r.macs.empty() || !r.hosts.empty()) {
        throw UsageError(Describe(use) + " goes alone, not with " +
                         (r.Chose(kList) ? "--list" : "--mac or --host"));
    }
    RefuseWakeSettings(r, use, true);
    const bool all = r.Chose(kWake);
    if (use == kLookup && (all || options.names.empty())) {
        throw UsageError("--lookup needs the HOST... to look up");
    }
    if (use == kLookup &&
        std::ranges::any_of(options.names, [](auto& host) { return host.empty(); })) {
        throw UsageError("--lookup needs a HOST, not an empty text");
    }
    if (use == kScan && (all || options.names.size() > 1)) {
        throw UsageError("--scan takes at most one NETWORK, such as 192.0.2.0/24");
    }
    if (use == kStatus && all == !options.names.empty()) {
        throw UsageError("--status needs NAME... or --all");
    }
    // The kernel's route decides where --lookup reaches a host; an interface would only hide it.
    RefuseSettings(r, use);
    options.mode = use == kLookup ? Mode::kLookup : use == kScan ? Mode::kScan : Mode::kStatus;
    return std::move(options);
}

// NAME..., --all, --mac with --host, or --list.
Options WakeOptions(Reading& r) {
    Options& options = r.options;
    if (r.macs.size() != r.hosts.size()) {
        if (r.hosts.empty() || r.macs.empty()) {
            throw UsageError(r.hosts.empty() ? "--mac needs --host" : "--host needs --mac");
        }
        throw UsageError("give one --host for each --mac: " + std::to_string(r.macs.size()) +
                         " --mac and " + std::to_string(r.hosts.size()) + " --host");
    }
    const bool all = r.Chose(kWake);
    const bool list = r.Chose(kList);
    const bool addressed = !r.macs.empty();
    const int modes = int{!options.names.empty()} + int{all} + int{addressed} + int{list};
    if (modes == 0) {
        throw UsageError("no machine to wake: give NAME..., --all, or --mac with --host");
    }
    if (modes > 1) {
        throw UsageError("give only one of NAME..., --all, --mac with --host, and --list");
    }
    RefuseWakeSettings(r, list ? kList : kWake, false);
    RefuseSettings(r, list ? kList : kWake);
    for (std::size_t i = 0; i < r.macs.size(); ++i) {
        options.addressed.push_back({MacOption(std::move(r.macs[i])), std::move(r.hosts[i])});
    }
    options.mode = all         ? Mode::kAll
                   : addressed ? Mode::kAddress
                   : list      ? Mode::kList
                               : Mode::kNames;
    return std::move(options);
}

Options Decide(Reading& r) {
    if (r.options.quiet && r.options.verbose) {
        throw UsageError("give only one of --quiet and --verbose or --dry-run");
    }
    if (r.Chose(kEdits)) {
        return EditOptions(r);
    }
    if (r.Chose(kFrom)) {  // no command to name yet
        throw UsageError(GoesWith(RowChoosing(kFrom)));
    }
    if (r.options.format == Format::kEthers) {
        throw UsageError("--format ethers goes with --import only");
    }
    return r.Chose(kInquiries) ? InquiryOptions(r) : WakeOptions(r);
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Reading r;
    opterr = 0;  // the messages below name the program the same way every other line does
    optind = 0;  // a fresh scan, also when called again in one process
    for (int code; (code = getopt_long(argc, argv, kShortOptions.data(), kLongOptions.data(),
                                       nullptr)) != -1;) {
        const Row* row = RowOfCode(code);
        if (row == nullptr) {
            throw UsageError(UnreadOption(code, argv));
        }
        if ((row->chooses & kInquiries) != 0 && r.Chose(kInquiries & ~row->chooses)) {
            throw UsageError(OneOf(kInquiries));
        }
        r.given.push_back(row);
        r.chosen |= row->chooses;
        row->take(r, optarg);
        if (r.options.mode != Mode::kNames) {  // --help, --version or --list-path
            return std::move(r.options);
        }
    }
    r.options.names.assign(argv + optind, argv + argc);
    Options options = Decide(r);
    // --lookup, --scan, --status and --add --from wait for answers: not as long as --wait does.
    if (!options.timeoutGiven && r.Chose(kInquiries | kFrom)) {
        options.timeout = std::chrono::seconds(10);
    }
    return options;
}

}  // namespace rousebeam::cli
