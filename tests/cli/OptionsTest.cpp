// The command line read in-process: every usage error from a table, the forms that parse, and
// the help that fits a terminal of 80 columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLineArguments.h"
#include "TableRows.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"

namespace rousebeam {
namespace {

using cli::Options;
using cli::ParseOptions;
using cli::UsageError;

Options Parse(std::vector<std::string> arguments) {
    cli_testing::CommandLineArguments commandLine(std::move(arguments));
    return ParseOptions(commandLine.Count(), commandLine.Vector());
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

const std::string kMacMessage =
    "--mac needs six pairs of hex digits, such as 00:1A:2B:3C:4D:5E, not ";

const UsageCase kUsageCases[] = {
    {"UnknownOption", {"--every", "Lab"}, "unknown or ambiguous option '--every'"},
    {"AmbiguousOption", {"--h", "Lab"}, "unknown or ambiguous option '--h'"},
    {"UnknownShortOption", {"-x", "Lab"}, "unknown or ambiguous option '-x'"},
    {"HelpWithAValue", {"--help=x"}, "option '--help' takes no value"},
    {"AbbreviatedHelpWithAValue", {"--he=x"}, "option '--help' takes no value"},
    {"AllWithAValue", {"--all=1"}, "option '--all' takes no value"},
    {"QuietWithAValue", {"--quiet=yes", "Lab"}, "option '--quiet' takes no value"},
    {"ListWithAValue", {"--list=all"}, "option '--list' takes no value"},
    {"MissingValue", {"Lab", "--count"}, "option '--count' needs a value"},
    {"InterfaceWithoutName", {"Lab", "--interface"}, "option '--interface' needs a value"},
    {"NoOperand", {"-q"}, "no machine to wake: give NAME..., --all, or --mac with --host"},
    {"PortOutOfRange",
     {"--port", "65536", "Lab"},
     "--port needs a whole number from 1 to 65535, not '65536'"},
    {"PortInHex",
     {"--port", "0x10", "Lab"},
     "--port needs a whole number from 1 to 65535, not '0x10'"},
    {"CountZero", {"--count", "0", "Lab"}, "--count needs a whole number from 1 to 100, not '0'"},
    {"NegativeInterval",
     {"--interval", "-5", "Lab"},
     "--interval needs a whole number from 0 to 60000, not '-5'"},
    {"MacWithoutHost", {"--mac", "001122334455"}, "--mac needs --host"},
    {"HostWithoutMac", {"--host", "127.0.0.1"}, "--host needs --mac"},
    {"AllBesideAName",
     {"--all", "Lab"},
     "give only one of NAME..., --all, --mac with --host, and --list"},
    {"ListBesideAll",
     {"--list", "--all"},
     "give only one of NAME..., --all, --mac with --host, and --list"},
    {"WaitWithoutPort", {"--wait", "lab", "Lab"}, "--wait needs HOST:PORT, not 'lab'"},
    {"WaitWithoutHost", {"--wait", ":22", "Lab"}, "--wait needs HOST:PORT, not ':22'"},
    {"WaitPortZero",
     {"--wait", "lab:0", "Lab"},
     "the port of --wait needs a whole number from 1 to 65535, not '0'"},
    {"WaitBareIpv6",
     {"--wait", "fe80::1:22", "Lab"},
     "--wait needs an IPv6 address in brackets, as [2001:db8::5]:22, not 'fe80::1:22'"},
    {"WaitUnclosedBracket",
     {"--wait", "[::1:22", "Lab"},
     "--wait needs [IPV6-ADDRESS]:PORT, not '[::1:22'"},
    {"WaitEmptyBrackets",
     {"--wait", "[]:22", "Lab"},
     "--wait needs [IPV6-ADDRESS]:PORT, not '[]:22'"},
    {"EmptyInterface",
     {"--interface", "", "Lab"},
     "--interface needs the name of a network interface"},
    {"MoreMacsThanHosts",
     {"--mac", "001122334455", "--host", "a", "--mac", "001122334466"},
     "give one --host for each --mac: 2 --mac and 1 --host"},
    {"QuietAndVerbose", {"-q", "-v", "Lab"}, "give only one of --quiet and --verbose or --dry-run"},
    {"LookupWithoutHost", {"--lookup"}, "--lookup needs the HOST... to look up"},
    {"LookupWithAll", {"--lookup", "--all"}, "--lookup needs the HOST... to look up"},
    {"LookupOfEmptyHost", {"--lookup", "nas", ""}, "--lookup needs a HOST, not an empty text"},
    {"LookupThroughAnInterface",
     {"--lookup", "--interface", "eth0", "nas"},
     "--interface goes with a wake, --scan or --status, not with --lookup"},
    {"ScanOfTwoNetworks",
     {"--scan", "192.0.2.0/24", "198.51.100.0/24"},
     "--scan takes at most one NETWORK, such as 192.0.2.0/24"},
    {"StatusWithoutMachine", {"--status"}, "--status needs NAME... or --all"},
    {"StatusWithNameAndAll", {"--status", "--all", "Lab"}, "--status needs NAME... or --all"},
    {"StatusWithPort",
     {"--status", "--port", "2050", "Lab"},
     "--port goes with a wake, not with --status"},
    {"ScanWithDryRun", {"--scan", "-n"}, "--dry-run goes with a wake, not with --scan"},
    {"LookupWithWait",
     {"--lookup", "h", "--wait", "h:22"},
     "--wait goes with a wake, not with --lookup"},
    {"LookupBesideScan",
     {"--lookup", "--scan", "h"},
     "give only one of --lookup, --scan and --status"},
    {"StatusBesideMac",
     {"--status", "--mac", "001122334455", "--host", "h"},
     "--status goes alone, not with --mac or --host"},
    {"ListVerbose", {"--list", "-v"}, "--verbose goes with a wake, not with --list"},
    {"ListWithWait", {"--list", "--wait", "lab:22"}, "--wait goes with a wake, not with --list"},
    {"ListWithPort", {"--list", "--port", "9"}, "--port goes with a wake, not with --list"},
    {"ListWithCount", {"--count=2", "--list"}, "--count goes with a wake, not with --list"},
    {"ListWithInterval",
     {"--list", "--interval", "5"},
     "--interval goes with a wake, not with --list"},
    {"ListWithTimeout",
     {"--list", "--timeout", "5"},
     "--timeout goes with a wake, not with --list"},
    {"ListDryRun", {"--dry-run", "--list"}, "--dry-run goes with a wake, not with --list"},
    {"ListWithInterface",
     {"--list", "--interface", "eth0"},
     "--interface goes with a wake, not with --list"},
    {"ListWithTheFirstWakeOptionNamed",
     {"--list", "--interval", "5", "--port", "9"},
     "--interval goes with a wake, not with --list"},
    {"MacOfLettersBeyondF",
     {"--mac", "zz:zz:zz:zz:zz:zz", "--host", "h"},
     kMacMessage + "'zz:zz:zz:zz:zz:zz'"},
    {"MacWithUnderscores",
     {"--mac", "00_1A_2B_3C_4D_5E", "--host", "h"},
     kMacMessage + "'00_1A_2B_3C_4D_5E'"},
    {"MacWithASeventhPair",
     {"--mac", "00:1A:2B:3C:4D:5E:6F", "--host", "h"},
     kMacMessage + "'00:1A:2B:3C:4D:5E:6F'"},
    {"MacWithFivePairs",
     {"--mac", "00:1A:2B:3C:4D", "--host", "h"},
     kMacMessage + "'00:1A:2B:3C:4D'"},
    {"MacWithMixedSeparators",
     {"--mac", "00-1A:2B-3C:4D-5E", "--host", "h"},
     kMacMessage + "'00-1A:2B-3C:4D-5E'"},
    {"MacWithSingleDigitPairs",
     {"--mac", "0:1A:2B:3C:4D:5E:", "--host", "h"},
     kMacMessage + "'0:1A:2B:3C:4D:5E:'"},
    {"MacOfGroupsOfFourWithColons",
     {"--mac", "001A:2B3C:4D5E", "--host", "h"},
     kMacMessage + "'001A:2B3C:4D5E'"},
    {"MacWithALetterBeyondAscii",
     {"--mac", "00-11-22-33-44-5\xC3\xA9", "--host", "h"},
     kMacMessage + "'00-11-22-33-44-5\xC3\xA9'"},
    {"MacEmpty", {"--mac", "", "--host", "h"}, kMacMessage + "''"},
    {"MacWithATrailingBlank",
     {"--mac", "001A2B3C4D5E ", "--host", "h"},
     kMacMessage + "'001A2B3C4D5E '"},
    {"AddWithoutHost",
     {"--add", "lab", "--mac", "001A2B3C4D5E"},
     "--add needs --mac and --host, or --from"},
    {"AddWithoutMac", {"--add", "lab", "--host", "h"}, "--add needs --mac and --host, or --from"},
    {"AddTwoMachines",
     {"--add", "lab", "--mac", "001A2B3C4D5E", "--host", "h", "--mac", "001A2B3C4D5F", "--host",
      "i"},
     "--add saves one machine: give one --mac and one --host"},
    {"AddFromAndMac",
     {"--add", "lab", "--from", "h", "--mac", "001A2B3C4D5E"},
     "--add takes --from or --mac with --host, not both"},
    {"AddFromAnEmptyHost",
     {"--add", "lab", "--from", ""},
     "--from needs the name or address of a host that is up"},
    {"AddFromThroughAnInterface",
     {"--add", "lab", "--from", "h", "--interface", "eth0"},
     "--interface goes with a wake, --scan or --status, not with --add"},
    {"AddFromWithPort",
     {"--add", "lab", "--from", "h", "--port", "7"},
     "--port goes with a wake, not with --add"},
    {"AddWithTimeoutButNoFrom",
     {"--add", "lab", "--mac", "001A2B3C4D5E", "--host", "h", "--timeout", "5"},
     "--timeout goes with a wake, --lookup, --scan, --status or --from"},
    {"FromWithoutAdd", {"--from", "h", "lab"}, "--from goes with --add"},
    {"FromWithRemove",
     {"--remove", "lab", "--from", "h"},
     "--from goes with --add, not with --remove"},
    {"ImportWithTwoHosts",
     {"--import", "f", "--host", "a", "--host", "b"},
     "--import takes one --host, the subnet of /etc/ethers rows"},
    {"AddWithABadMac", {"--add", "lab", "--mac", "1A2B", "--host", "h"}, kMacMessage + "'1A2B'"},
    {"AddWithAnEmptyHost",
     {"--add", "lab", "--mac", "001A2B3C4D5E", "--host", ""},
     "--host needs a broadcast address, IPv4 address or host name"},
    {"AddWithAName",
     {"--add", "lab", "--mac", "001A2B3C4D5E", "--host", "h", "office"},
     "--add saves one machine, named by its value; 'office' is one too many"},
    {"AddWithAWakeOption",
     {"--add", "lab", "--mac", "001A2B3C4D5E", "--host", "h", "--count", "2"},
     "--count goes with a wake, not with --add"},
    {"RemoveWithoutNames", {"--remove"}, "--remove needs the NAME... of the machines to remove"},
    {"RemoveWithMac",
     {"--remove", "lab", "--mac", "001A2B3C4D5E"},
     "--mac goes with a wake or --add, not with --remove"},
    {"RemoveWithHost",
     {"--remove", "lab", "--host", "h"},
     "--host goes with a wake, --add or --import, not with --remove"},
    {"RemoveWithFormat",
     {"--remove", "lab", "--format", "csv"},
     "--format goes with --list, --import, --lookup, --scan or --status, not with --remove"},
    {"AddAndImport",
     {"--add", "x", "--import", "f"},
     "give only one of --add, --remove and --import"},
    {"ImportAndList",
     {"--import", "f", "--list"},
     "give only one of --all, --list, --lookup, --scan, --status, --add, --remove and --import"},
    {"RemoveAndStatus",
     {"--status", "--remove", "lab"},
     "give only one of --all, --list, --lookup, --scan, --status, --add, --remove and --import"},
    {"ImportWithANameToo",
     {"--import", "f", "lab"},
     "--import takes its machines from FILE, not 'lab'"},
    {"ImportWithWait",
     {"--import", "f", "--wait", "h:22"},
     "--wait goes with a wake, not with --import"},
    {"UnknownFormat",
     {"--list", "--format", "xml"},
     "--format needs tsv, csv, json or ethers, not 'xml'"},
    {"FormatWithAWake",
     {"--format", "json", "lab"},
     "--format goes with --list, --import, --lookup, --scan or --status, not with a wake"},
    {"FormatWithAnAddressedWake",
     {"--mac", "001A2B3C4D5E", "--host", "h", "--format", "csv"},
     "--format goes with --list, --import, --lookup, --scan or --status, not with a wake"},
    // Where a command takes none of a wake's settings, the first given is named as a wake's.
    {"RemoveThroughAnInterface",
     {"--remove", "lab", "--interface", "eth0"},
     "--interface goes with a wake, not with --remove"},
    {"ImportWithTimeout",
     {"--import", "f", "--timeout", "5"},
     "--timeout goes with a wake, --lookup, --scan, --status or --from"},
    // Where it takes some, those only a sending wake takes come first, in the order written;
    // then every other option in a fixed order, whatever the order written.
    {"LookupThroughAnInterfaceOnAPort",
     {"--lookup", "--interface", "eth0", "--port", "9", "h"},
     "--port goes with a wake, not with --lookup"},
    {"AddFromAsCsvThroughAnInterface",
     {"--add", "lab", "--from", "h", "--format", "csv", "--interface", "eth0"},
     "--interface goes with a wake, --scan or --status, not with --add"},
    {"AddFromAsCsv",
     {"--add", "lab", "--from", "h", "--format", "csv"},
     "--format goes with --list, --import, --lookup, --scan or --status, not with --add"},
    {"RemoveWithHostAndMac",
     {"--remove", "lab", "--host", "h", "--mac", "001A2B3C4D5E"},
     "--mac goes with a wake or --add, not with --remove"},
    {"ListAsEthers", {"--list", "--format", "ethers"}, "--format ethers goes with --import only"},
    {"ScanAsEthers", {"--scan", "--format", "ethers"}, "--format ethers goes with --import only"},
};

class UsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, NamesTheOptionAndItsFault) {
    const UsageCase& c = GetParam();
    try {
        Parse(c.arguments);
        ADD_FAILURE() << "no usage error";
    } catch (const UsageError& error) {
        EXPECT_EQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, UsageErrorTest, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MacCase {
    const char* name;
    const char* mac;
};

class AcceptedMacTest : public ::testing::TestWithParam<MacCase> {};

TEST_P(AcceptedMacTest, KeepsTheTextAsTyped) {
    const Options options = Parse({"--mac", GetParam().mac, "--host", "127.0.0.1"});
    EXPECT_EQ(options.mode, Options::Mode::kAddress);
    ASSERT_EQ(options.addressed.size(), 1u);
    EXPECT_EQ(options.addressed[0].mac, GetParam().mac);
}

INSTANTIATE_TEST_SUITE_P(Notations, AcceptedMacTest,
                         ::testing::Values(MacCase{"Hyphens", "00-1A-2B-3C-4D-5E"},
                                           MacCase{"Colons", "00:1a:2B:3c:4D:5e"},
                                           MacCase{"DotsBetweenPairs", "00.1A.2B.3C.4D.5E"},
                                           MacCase{"Blanks", "00 1A 2B 3C 4D 5E"},
                                           MacCase{"GroupsOfFour", "001A.2B3C.4D5E"},
                                           MacCase{"NoSeparators", "001a2b3c4d5e"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseOptionsTest, DefaultsComeFromTheWake) {
    const Options options = Parse({"Lab", "Office"});
    EXPECT_EQ(options.mode, Options::Mode::kNames);
    EXPECT_EQ(options.names, (std::vector<std::string>{"Lab", "Office"}));
    EXPECT_EQ(options.port, 2050);
    EXPECT_EQ(options.interfaceName, "");
    EXPECT_EQ(options.count, 1);
}

TEST(ParseOptionsTest, InterfaceAndWait) {
    const Options options =
        Parse({"--interface=veth1", "--wait", "nas.home.arpa:22", "--timeout", "9", "--all"});
    EXPECT_EQ(options.mode, Options::Mode::kAll);
    EXPECT_EQ(options.interfaceName, "veth1");
    ASSERT_TRUE(options.wait.has_value());
    EXPECT_EQ(options.wait->host, "nas.home.arpa");
    EXPECT_EQ(options.wait->port, 22);
    EXPECT_EQ(options.timeout.count(), 9);
}

// --timeout with a wake bounds its name lookups; without it they are not bounded.
TEST(ParseOptionsTest, TimeoutOfAWake) {
    const Options options = Parse({"--timeout", "5", "Lab"});
    EXPECT_EQ(options.mode, Options::Mode::kNames);
    EXPECT_TRUE(options.timeoutGiven);
    EXPECT_EQ(options.timeout.count(), 5);
    EXPECT_FALSE(Parse({"Lab"}).timeoutGiven);
}

TEST(ParseOptionsTest, EditsOfTheList) {
    Options options = Parse({"--add", "lab", "--mac", "00-1A-2B-3C-4D-5E", "--host", "h"});
    EXPECT_EQ(options.mode, Options::Mode::kAdd);
    EXPECT_EQ(options.names, std::vector<std::string>{"lab"});
    ASSERT_EQ(options.addressed.size(), 1u);
    EXPECT_EQ(options.addressed[0].mac, "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(options.addressed[0].host, "h");
    EXPECT_TRUE(options.fromHost.empty());
    options = Parse({"--remove", "a", "B"});
    EXPECT_EQ(options.mode, Options::Mode::kRemove);
    EXPECT_EQ(options.names, (std::vector<std::string>{"a", "B"}));
    options = Parse({"--import", "-", "--format", "ethers", "--host", "h", "-q"});
    EXPECT_EQ(options.mode, Options::Mode::kImport);
    EXPECT_EQ(options.importFile, "-");
    EXPECT_EQ(options.format, cli::Format::kEthers);
    EXPECT_EQ(options.importSubnet, "h");
    EXPECT_EQ(Parse({"--list", "--format=csv"}).format, cli::Format::kCsv);
    EXPECT_EQ(Parse({"--status", "--all", "--format", "json"}).format, cli::Format::kJson);
    EXPECT_EQ(Parse({"--scan", "--format=csv"}).format, cli::Format::kCsv);
    // --from looks the host up as --lookup does, with its default bound.
    options = Parse({"--add", "nas", "--from", "nas.home.arpa"});
    EXPECT_EQ(options.mode, Options::Mode::kAdd);
    EXPECT_EQ(options.names, std::vector<std::string>{"nas"});
    EXPECT_EQ(options.fromHost, "nas.home.arpa");
    EXPECT_TRUE(options.addressed.empty());
    EXPECT_EQ(options.timeout.count(), 10);
    EXPECT_EQ(Parse({"--timeout", "3", "--add", "nas", "--from", "h"}).timeout.count(), 3);
}

// The n-th --mac goes with the n-th --host, in whichever order they come.
TEST(ParseOptionsTest, PairsOfMacAndHost) {
    const Options options = Parse(
        {"--host", "a", "--mac", "001122334455", "--mac", "00-11-22-33-44-66", "--host", "b"});
    ASSERT_EQ(options.addressed.size(), 2u);
    EXPECT_EQ(options.addressed[0].mac, "001122334455");
    EXPECT_EQ(options.addressed[0].host, "a");
    EXPECT_EQ(options.addressed[1].mac, "00-11-22-33-44-66");
    EXPECT_EQ(options.addressed[1].host, "b");
}

TEST(ParseOptionsTest, InquiriesAndTheirTimeout) {
    struct Row {
        std::vector<std::string> arguments;
        Options::Mode mode;
        std::vector<std::string> names;
        long timeout;
    };
    const Row rows[] = {
        {{"--lookup", "nas", "192.0.2.9"}, Options::Mode::kLookup, {"nas", "192.0.2.9"}, 10},
        {{"--scan"}, Options::Mode::kScan, {}, 10},
        {{"--scan", "192.0.2.0/24", "--timeout", "3", "--interface", "br0"},
         Options::Mode::kScan,
         {"192.0.2.0/24"},
         3},
        {{"--status", "--all"}, Options::Mode::kStatus, {}, 10},
        {{"--status", "nas", "lab"}, Options::Mode::kStatus, {"nas", "lab"}, 10},
        {{"--wait", "[2001:db8::5]:22", "Lab"}, Options::Mode::kNames, {"Lab"}, 120},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.front());
        const Options options = Parse(row.arguments);
        EXPECT_EQ(options.mode, row.mode);
        EXPECT_EQ(options.names, row.names);
        EXPECT_EQ(options.timeout.count(), row.timeout);
    }
    const Options waiting = Parse({"--wait", "[fe80::1%eth0]:22", "-n", "Lab"});
    EXPECT_EQ(waiting.wait->host, "fe80::1%eth0");
    EXPECT_EQ(waiting.wait->port, 22);
    EXPECT_TRUE(waiting.dryRun);
    EXPECT_TRUE(waiting.verbose);
}

TEST(ParseOptionsTest, QuietListIsAList) {
    EXPECT_EQ(Parse({"-q", "--list"}).mode, Options::Mode::kList);
}

// Counted in characters: every line but the list's path, which follows this text.
TEST(HelpTextTest, FitsEightyColumns) {
    const std::string help = cli::HelpText();
    std::size_t start = 0;
    while (start < help.size()) {
        std::size_t end = help.find('\n', start);
        if (end == std::string::npos) {
            end = help.size();
        }
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
        start = end + 1;
    }
    EXPECT_NE(help.find("--interface NAME"), std::string::npos);
    EXPECT_NE(help.find("(default 2050)"), std::string::npos);
}

}  // namespace
}  // namespace rousebeam
