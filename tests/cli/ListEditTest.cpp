// rousebeam-wake as an editor of the list: exports that import back to the same list, imports
// refused whole for their bad rows, and the guarantees of the window's saves kept by the
// command's: whole lists after a kill, no machine lost between two savers, a shared list's group
// and mode, a code page 1252 list's spelling, and a user's first save from the administrator's
// list.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Installation.h"

namespace rousebeam {
namespace {

using cli_testing::Installation;
using cli_testing::ReadBytes;
using cli_testing::WriteBytes;

// Used wherever a valid MAC is needed but its value plays no part in what is checked.
constexpr char kMac[] = "00:11:22:33:44:55";

// Names that every format must carry back exactly, each with a subnet just as awkward.
const std::vector<std::string> kHostileNames = {
    "tab\there",
    "quote\"d",
    "\"quoted\"",
    "comma,name",
    "semi;colon",
    "back\\slash",
    "\\\\server\\x41",
    "ends\\",
    "ctl\x01\x1B[31mred",
    "del\x7F",
    "  leading blanks",
    "trailing ",
    "'single'",
    "[bracket]",
    "a]b",
    "=eq",
    "#hash",
    "\xC2\x85nel",
    "\xE2\x82\xACuro",
    "name_escaped",
    "x\\x41",
    "\\t literal",
    "B\xC3\xBC"
    "cher",
    "{\"json\": 1}",
};

// A list saved in code page 1252 by the Windows build, then the hostile names added to it.
void FillHostileList(const Installation& installation) {
    // The list starts as one machine whose section name and subnet each hold the byte 0xE9,
    // written with CR LF endings. Each hostile name is then added with a subnet of "sub," followed
    // by the next name, wrapping so that the last of the 24 names pairs with the first. The list
    // ends with 25 machines.
    WriteBytes(installation.ListPath(), "[Caf\xE9]\r\nMAC=AA-BB-CC-DD-EE-FF\r\nSubnet=s\xE9\r\n");
    for (std::size_t i = 0; i < kHostileNames.size(); ++i) {
        const Installation::Result added =
            installation.Run({"--add", kHostileNames[i], "--mac", kMac, "--host",
                              "sub," + kHostileNames[(i + 1) % kHostileNames.size()]});
        // An ASSERT here ends only this helper, not the test that called it.
        ASSERT_EQ(added.status, 0) << added.err;
    }
}

class RoundTripTest : public testing::TestWithParam<const char*> {};

// --list of a list with hostile names, exported in the format and imported into an empty list
// without naming the format, prints the same; so does importing it again, all as updates.
TEST_P(RoundTripTest, ImportOfAnExportListsTheSame) {
    // The source's plain --list output is the reference that every later listing of the target
    // must match byte for byte.
    const Installation source;
    FillHostileList(source);
    const Installation::Result listed = source.Run({"--list"});
    ASSERT_EQ(listed.status, 0);
    const Installation::Result exported = source.Run({"--list", "--format", GetParam()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Nothing of a hostile name reaches a terminal raw.
    for (char c : exported.out) {
        // Every byte must be at least 0x20 or be a newline or tab, and none may be 0x7F, so the
        // control bytes in the names must reach the export escaped. Bytes of 0x80 and above pass
        // this check.
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 || c == '\n' || c == '\t') << GetParam() << ": " << exported.out;
        EXPECT_NE(byte, 0x7F);
    }

    // A second installation whose list does not yet exist, so every imported row is an addition.
    const Installation target;
    const std::string file = (target.Folder() / "machines.export").string();
    WriteBytes(file, exported.out);
    // No --format is given here, so the importer must recognise the format from the content; the
    // second import names the format explicitly.
    const Installation::Result imported = target.Run({"--import", file});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The 24 hostile names plus the starting machine make 25 added.
    EXPECT_EQ(imported.out, std::to_string(kHostileNames.size() + 1) + " added, 0 updated\n");
    EXPECT_EQ(target.Run({"--list"}).out, listed.out);

    const Installation::Result again = target.Run({"--import", file, "--format", GetParam()});
    // Every name now exists, so the same 25 rows all count as updates, and the listing stays
    // unchanged.
    EXPECT_EQ(again.out, "0 added, " + std::to_string(kHostileNames.size() + 1) + " updated\n");
    EXPECT_EQ(target.Run({"--list"}).out, listed.out);
}

// Each instance's test name ends in its format.
INSTANTIATE_TEST_SUITE_P(Formats, RoundTripTest, testing::Values("tsv", "csv", "json"),
                         [](const auto& info) { return std::string(info.param); });

// The list holds a name with the single byte 0xE9, quotes and a comma, and a machine with no
// Subnet line. CSV quotes that field and doubles its quotes; JSON escapes the quotes with
// backslashes. Both write the name with the UTF-8 bytes C3 A9 and the missing subnet as an empty
// string. TSV matches plain --list.
TEST(ExportTest, FormatsForScripts) {
    const Installation installation;
    WriteBytes(installation.ListPath(),
               "[lab]\nMAC=00-11-22-33-44-55\nSubnet=10.0.0.255\n[Caf\xE9, \"bar\"]\nMAC=1\n");
    EXPECT_EQ(installation.Run({"--list", "--format", "csv"}).out,
              "name,mac,subnet\nlab,00-11-22-33-44-55,10.0.0.255\n"
              "\"Caf\xC3\xA9, \"\"bar\"\"\",1,\n");
    EXPECT_EQ(
        installation.Run({"--list", "--format", "json"}).out,
        "[\n{\"name\": \"lab\", \"mac\": \"00-11-22-33-44-55\", \"subnet\": \"10.0.0.255\"},\n"
        "{\"name\": \"Caf\xC3\xA9, \\\"bar\\\"\", \"mac\": \"1\", \"subnet\": \"\"}\n]\n");
    EXPECT_EQ(installation.Run({"--list", "--format", "tsv"}).out,
              installation.Run({"--list"}).out);
    // With no list at all the exports are still well formed: an empty JSON array, and a CSV with
    // only its header.
    std::filesystem::remove(installation.ListPath());
    EXPECT_EQ(installation.Run({"--list", "--format", "json"}).out, "[]\n");
    EXPECT_EQ(installation.Run({"--list", "--format", "csv"}).out, "name,mac,subnet\n");
}

// "LAB" matches both [Lab] and [lab] regardless of case, yet --add updates only the first, [Lab].
// The file keeps that spelling while the output echoes the name as given. MACs are stored as
// typed, with colons or as bare hex, and a new machine goes at the end; the CR LF endings stay.
TEST(AddRemoveTest, AsTheWindowDoes) {
    const Installation installation;
    const std::string before =
        "[Lab]\r\nMAC=00-11-22-33-44-55\r\nSubnet=10.0.0.255\r\n[lab]\r\n"
        "MAC=1\r\n[pc]\r\nMAC=2\r\nSubnet=3\r\n";
    WriteBytes(installation.ListPath(), before);
    Installation::Result run =
        installation.Run({"--add", "LAB", "--mac", "00:11:22:33:44:66", "--host", "h.example"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "updated LAB\n");
    run = installation.Run({"--add", "new", "--mac", "001122334477", "--host", "10.1.1.255"});
    EXPECT_EQ(run.out, "added new\n");
    EXPECT_EQ(ReadBytes(installation.ListPath()),
              "[Lab]\r\nMAC=00:11:22:33:44:66\r\nSubnet=h.example\r\n[lab]\r\nMAC=1\r\n[pc]\r\n"
              "MAC=2\r\nSubnet=3\r\n[new]\r\nMAC=001122334477\r\nSubnet=10.1.1.255\r\n");

    // Every repeat goes, in any letter case; a name not saved fails after the others went.
    run = installation.Run({"--remove", "lab", "missing", "NEW"});
    // "lab" removes both [Lab] and [lab] but is reported once, and "NEW" removes [new]. "missing"
    // makes the exit status 1 with a message naming the list's path, even though the other
    // removals were already saved.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "removed lab\nremoved NEW\n");
    EXPECT_EQ(run.err, "rousebeam-wake: missing: no machine named \"missing\" in " +
                           installation.ListPath().string() + "\n");
    EXPECT_EQ(ReadBytes(installation.ListPath()), "[pc]\r\nMAC=2\r\nSubnet=3\r\n");

    // A name the window refuses is refused with its reason; nothing is written.
    run = installation.Run({"--add", "two\nlines", "--mac", kMac, "--host", "h"});
    // The refusal's text follows the program name, and the list's bytes are compared to show that
    // nothing was written.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "rousebeam-wake: A line break cannot be saved in a machine name or value.\n");
    EXPECT_EQ(ReadBytes(installation.ListPath()), "[pc]\r\nMAC=2\r\nSubnet=3\r\n");
}

// A save that cannot be written says why, and leaves the list as it was.
TEST(AddRemoveTest, AFailedSaveNamesTheListAndTheReason) {
    const Installation installation;
    // A directory where the list should be makes the save fail. The reason given is the system's
    // text for that error, "Is a directory".
    std::filesystem::create_directory(installation.ListPath());
    const Installation::Result run = installation.Run({"--add", "x", "--mac", kMac, "--host", "h"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "rousebeam-wake: Unable to write to " + installation.ListPath().string() +
                           ": Is a directory\n");
}

// One refused import: the input file's bytes, the arguments added after "--import FILE", and the
// expected error lines.
struct BadRowsCase {
    const char* name;
    std::string input;
    std::vector<std::string> arguments;
    std::string messages;  // each line after "rousebeam-wake: FILE"
};

class BadRowsTest : public testing::TestWithParam<BadRowsCase> {};

// One bad row refuses the whole import, with a line for each, and the list stays as it was.
TEST_P(BadRowsTest, RefuseTheWholeImport) {
    // The existing list is written first so that the final check can show the refusal left its
    // bytes untouched.
    const Installation installation;
    const std::string list = "[kept]\nMAC=1\nSubnet=2\n";
    WriteBytes(installation.ListPath(), list);
    const std::string file = (installation.Folder() / "in").string();
    WriteBytes(file, GetParam().input);
    std::vector<std::string> arguments = {"--import", file};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const Installation::Result run = installation.Run(arguments);
    EXPECT_EQ(run.status, 1);
    std::string expected;
    // Each line of messages, newline included, is prefixed with the program name and the file
    // path. Every case ends its messages with a newline, so find always finds one.
    for (std::size_t at = 0; at < GetParam().messages.size();) {
        const std::size_t end = GetParam().messages.find('\n', at);
        expected += "rousebeam-wake: " + file + GetParam().messages.substr(at, end - at + 1);
        at = end + 1;
    }
    // After the per-row lines, one final line says nothing was imported, and standard output stays
    // empty.
    EXPECT_EQ(run.err, expected + "rousebeam-wake: " + file + ": nothing imported\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(installation.ListPath()), list);
}

// 25 rows, m0 to m24, each with the MAC "bad" and a subnet.
std::string ManyBadRows() {
    std::string rows;
    for (int i = 0; i < 25; ++i) {
        rows += "m" + std::to_string(i) + "\tbad\th\n";
    }
    return rows;
}

// Only rows 1 to 20 get a line each; the other 25 - 20 = 5 are summed up in one line.
std::string ManyBadRowsMessages() {
    std::string messages;
    for (int i = 1; i <= 20; ++i) {
        messages +=
            ":" + std::to_string(i) + ": 'bad' is not a MAC address of six pairs of hex digits\n";
    }
    return messages + ": 5 more rows cannot be taken\n";
}

// Row numbers count the file's lines from 1, header rows included, so the first CSV data row is 2.
// Any bad row refuses the whole file, even when other rows are good.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadRowsTest,
    testing::Values(
        BadRowsCase{"TsvBadMacEmptyNameEmptySubnet",
                    "ok\t00:11:22:33:44:55\th\nbad\t00:11:22:33:44\th\n\t" + std::string(kMac) +
                        "\th\nnosub\t" + kMac + "\t\nshort\n",
                    {},
                    ":2: '00:11:22:33:44' is not a MAC address of six pairs of hex digits\n"
                    ":3: the name is empty\n:4: the subnet is empty\n"
                    ":5: needs a name, a MAC and a subnet, tab-separated; found 1 fields\n"},
        BadRowsCase{"TsvEscapedLineBreak",
                    "two\\nlines\t" + std::string(kMac) + "\th\n",
                    {},
                    ":1: A line break cannot be saved in a machine name or value\n"},
        BadRowsCase{"TsvWithoutSubnetOrHost",
                    "a\t" + std::string(kMac) + "\n",
                    {},
                    ":1: no subnet, and no --host to give one\n"},
        BadRowsCase{"CsvBrokenQuote",
                    "name,mac,subnet\r\nok,00:11:22:33:44:55,h\r\n\"open,00:11:22:33:44:55,h\r\n",
                    {},
                    ":3: a quote opened on line 3 is never closed\n"},
        BadRowsCase{"CsvQuoteInsideAField",
                    "name,mac,subnet\nfo\"o,1,2\n",
                    {},
                    ":2: a quote inside a field that does not start with one\n"},
        BadRowsCase{"CsvShortRowAndLineBreakInQuotes",
                    "Name,MAC,Host\nshort,00:11:22:33:44:55\n\"a\nb\",00:11:22:33:44:55,h\n",
                    {},
                    ":2: has 2 fields, not the 3 that the header row names\n"
                    ":3: A line break cannot be saved in a machine name or value\n"},
        BadRowsCase{"CsvForcedWithoutHeader",
                    "a,b\n",
                    {"--format", "csv"},
                    ":1: the header row names no \"name\" and \"mac\" columns\n"},
        BadRowsCase{"JsonMissingFieldsAndNotText",
                    "[\n{\"name\": \"a\", \"mac\": \"00:11:22:33:44:55\", \"subnet\": \"h\"},\n"
                    "{\"name\": \"b\"},\n{\"name\": 7, \"mac\": \"x\"},\n{\"mac\": \"y\"}\n]\n",
                    {},
                    ":3: no \"mac\"\n:4: \"name\" is not a string\n:5: no \"name\"\n"},
        BadRowsCase{
            "JsonSyntax", "[\n{\"name\": \"a\",\n\"mac\" \"b\"}]", {}, ":3: expected \":\"\n"},
        BadRowsCase{"EthersBadMac",
                    "8:0:20:1:2:3 sun\n8:0:20:1:2 moon\nx:1:2:3:4:5 star\n",
                    {"--host", "h"},
                    ":2: '8:0:20:1:2' is not a MAC address of six pairs of hex digits\n"
                    ":3: 'x:1:2:3:4:5' is not a MAC address of six pairs of hex digits\n"},
        BadRowsCase{"EthersExtraField",
                    "8:0:20:1:2:3 sun extra\n",
                    {"--host", "h"},
                    ":1: needs a MAC and a name, not 3 fields\n"},
        BadRowsCase{"AtMostTwentyShown", ManyBadRows(), {}, ManyBadRowsMessages()}),
    [](const auto& info) { return info.param.name; });

// listed is the plain --list output expected after the import.
struct GoodImportCase {
    const char* name;
    std::string input;
    std::vector<std::string> arguments;
    std::string listed;  // --list afterwards
};

class ImportTest : public testing::TestWithParam<GoodImportCase> {};

// The list starts with "kept", so a case can both add machines and update that one; its MAC
// 00:00:00:00:00:01 shows whether an update happened.
TEST_P(ImportTest, ReadsEachFormat) {
    const Installation installation;
    WriteBytes(installation.ListPath(), "[kept]\nMAC=00:00:00:00:00:01\nSubnet=k\n");
    const std::string file = (installation.Folder() / "in").string();
    WriteBytes(file, GetParam().input);
    std::vector<std::string> arguments = {"--import", file};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const Installation::Result run = installation.Run(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(installation.Run({"--list"}).out, GetParam().listed);
}

// Ethers rows skip # comments and blank lines, turn dashes into colons, pad each byte to two
// digits and take --host as the subnet. CSV skips a leading BOM, trims headers and ignores their
// case, ignores unknown columns and reads HOST as the subnet, so "Kept" updates kept. A repeated
// name keeps its first row's place and its last row's values. In JSON, name_escaped wins over
// name, and unknown nested fields are skipped.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImportTest,
    testing::Values(
        GoodImportCase{"EthersPadsEachByte",
                       "# lab\n8:0:20:1:2:3\tsun  # old\n\n00-1a-2b-3c-4d-5e pc\n",
                       {"--host", "192.0.2.255"},
                       "kept\t00:00:00:00:00:01\tk\nsun\t08:00:20:01:02:03\t192.0.2.255\n"
                       "pc\t00:1a:2b:3c:4d:5e\t192.0.2.255\n"},
        GoodImportCase{"CsvWithBomOtherColumnsAndHostColumn",
                       "\xEF\xBB\xBFnote, Name ,mac,HOST\r\nx,Kept,00:00:00:00:00:02,kk\r\n"
                       "y,\"a, b\",00:11:22:33:44:55,h\r\n",
                       {},
                       "kept\t00:00:00:00:00:02\tkk\na, b\t00:11:22:33:44:55\th\n"},
        GoodImportCase{"CsvWithoutSubnetColumnTakesHost",
                       "name,mac\nn,00:11:22:33:44:55\n",
                       {"--host", "h"},
                       "kept\t00:00:00:00:00:01\tk\nn\t00:11:22:33:44:55\th\n"},
        GoodImportCase{"RepeatedNameKeepsItsPlaceTakesItsLastRow",
                       "b\t00:11:22:33:44:55\t1\na\t00:11:22:33:44:55\t2\n"
                       "B\t00:11:22:33:44:66\t3\n",
                       {},
                       "kept\t00:00:00:00:00:01\tk\nb\t00:11:22:33:44:66\t3\n"
                       "a\t00:11:22:33:44:55\t2\n"},
        GoodImportCase{"JsonEscapedFieldCarriesBytes",
                       "[{\"name\": \"\\uFFFD\", \"name_escaped\": \"caf\\\\xE9\", "
                       "\"mac\": \"00:11:22:33:44:55\", \"subnet\": \"\\u0068\", \"x\": [1, "
                       "{\"y\": null}]}]",
                       {},
                       "kept\t00:00:00:00:00:01\tk\ncaf\xC3\xA9\t00:11:22:33:44:55\th\n"},
        GoodImportCase{"EmptyJson", " []", {}, "kept\t00:00:00:00:00:01\tk\n"}),
    [](const auto& info) { return info.param.name; });

// An ethers file gives no subnets: without --host the import is a usage error, found or
// forced; an empty file imports nothing and writes nothing.
TEST(ImportUsageTest, EthersNeedsHost) {
    // The format found in the file and the one forced with --format both give exit status 2, a
    // usage error with the help hint. An empty file with --host succeeds with 0 added and 0
    // updated, and no list file is created.
    const Installation installation;
    const std::string file = (installation.Folder() / "ethers").string();
    WriteBytes(file, "8:0:20:1:2:3 sun\n");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--import", file},
          std::vector<std::string>{"--import", file, "--format", "ethers"}}) {
        const Installation::Result run = installation.Run(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err,
                  "rousebeam-wake: --import of an ethers file needs --host, the subnet of its "
                  "machines\nTry 'rousebeam-wake --help' for more information.\n");
    }
    WriteBytes(file, "");
    const Installation::Result run = installation.Run({"--import", file, "--host", "h"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0 added, 0 updated\n");
    EXPECT_FALSE(std::filesystem::exists(installation.ListPath()));
}

// A run in the installation's environment, its own home.
pid_t Spawn(const Installation& installation, const std::vector<std::string>& arguments) {
    // Unlike Run, the caller gives the whole argv, whose first entry must be an absolute path
    // because posix_spawn does not search PATH. Standard output goes to /dev/null and standard
    // error to the test's own. Spawn does not wait, so each child must be passed to WaitStatus.
    // environment holds the strings that envp points into and lives past the posix_spawn call.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const std::vector<std::string> environment = installation.Environment();
    std::vector<char*> envp;
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The same rule as Installation::Run: the exit status, or 128 plus the signal.
int WaitStatus(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Returns count rows named prefix0 to prefix(count - 1), all with the same MAC and subnet.
std::string ManyMachines(const std::string& prefix, int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += prefix + std::to_string(i) + "\t00:11:22:33:44:55\t10.0.0.255\n";
    }
    return rows;
}

// Killed at any moment, an import leaves the list as it was or as the import makes it.
TEST(KilledImportTest, LeavesTheListWhole) {
    // 20000 old machines and 20000 new ones make the save long enough to be caught midway. One
    // uninterrupted import first records the bytes a finished import leaves, the only allowed
    // result besides the untouched list.
    const Installation installation;
    const std::string file = (installation.Folder() / "in.tsv").string();
    WriteBytes(file, ManyMachines("new", 20000));
    std::string list;
    for (int i = 0; i < 20000; ++i) {
        list += "[old" + std::to_string(i) + "]\nMAC=1\nSubnet=2\n";
    }
    WriteBytes(installation.ListPath(), list);
    const Installation::Result once = installation.Run({"--import", file});
    ASSERT_EQ(once.status, 0) << once.err;
    const std::string imported = ReadBytes(installation.ListPath());
    ASSERT_NE(imported, list);

    int killed = 0;
    for (int round = 0; round < 30; ++round) {
        WriteBytes(installation.ListPath(), list);
        // Each round restores the list and kills the import a little later: round 0 at once, round
        // 29 after 29 × 1500 µs = 43.5 ms.
        const pid_t child = Spawn(
            installation, {(installation.Folder() / "rousebeam-wake").string(), "--import", file});
        std::this_thread::sleep_for(std::chrono::microseconds(round * 1500));
        ::kill(child, SIGKILL);
        // Only children that died of SIGKILL, rather than finishing first, are counted. The test
        // needs at least one, or no save was interrupted.
        killed += WaitStatus(child) == 128 + SIGKILL ? 1 : 0;
        const std::string after = ReadBytes(installation.ListPath());
        // ASSERT stops at the first round that leaves anything else, naming that round.
        ASSERT_TRUE(after == list || after == imported) << "round " << round;
        // What a killed save leaves beside the list is cleared by the next one.
    }
    EXPECT_GT(killed, 0);
    WriteBytes(installation.ListPath(), list);
    // A last complete import must then leave no ".rousebeam.ini.tmp" file in the list's folder,
    // whatever the killed rounds left behind.
    EXPECT_EQ(installation.Run({"--import", file}).status, 0);
    for (const auto& entry :
         std::filesystem::directory_iterator(installation.ListPath().parent_path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".rousebeam.ini.tmp"))
            << entry.path();
    }
}

// Two commands saving at once: each waits its turn, and no machine of either is lost.
TEST(ConcurrentAddTest, TwoCommandsLoseNothing) {
    // Two shell loops each add 25 machines, one process per add, while a third process imports
    // 500. With no list before, 25 + 25 + 500 = 550 rows must be listed.
    const Installation installation;
    const std::string program = (installation.Folder() / "rousebeam-wake").string();
    // sh -c makes the first argument after the script $0 and the next one $1, so $0 is the program
    // and $1 the name prefix. "|| exit 1" turns any failed add into a failed loop.
    const std::string script =
        "for i in $(seq 1 25); do \"$0\" --add \"$1$i\" --mac 00:11:22:33:44:55 --host h"
        " >/dev/null || exit 1; done";
    const std::string importFile = (installation.Folder() / "many.tsv").string();
    WriteBytes(importFile, ManyMachines("import", 500));
    const pid_t first = Spawn(installation, {"/bin/sh", "-c", script, program, "a"});
    const pid_t second = Spawn(installation, {"/bin/sh", "-c", script, program, "b"});
    const pid_t third = Spawn(installation, {program, "--import", importFile});
    EXPECT_EQ(WaitStatus(first), 0);
    EXPECT_EQ(WaitStatus(second), 0);
    EXPECT_EQ(WaitStatus(third), 0);
    const std::string listed = installation.Run({"--list"}).out;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 550);
    for (const char* name : {"a1\t", "a25\t", "b1\t", "b25\t", "import0\t", "import499\t"}) {
        // Prefixing the listing with a newline lets the first row match too, and the tab after
        // each name keeps a1 from matching a10.
        EXPECT_NE(("\n" + listed).find(std::string("\n") + name), std::string::npos) << name;
    }
}

// An import into a list in code page 1252 spells its new names there as Windows shows them.
TEST(Cp1252ImportTest, NewNamesInTheListsCodePage) {
    // The list's name holds the single byte 0xE9, and the JSON gives UTF-8 names. "caf" with C3 A9
    // matches [Caf\xE9] and updates it in place. The new machine is appended with its name and
    // subnet as single bytes (FC, E9), as the expected file shows.
    const Installation installation;
    WriteBytes(installation.ListPath(), "[Caf\xE9]\r\nMAC=1\r\nSubnet=2\r\n");
    const std::string file = (installation.Folder() / "in.json").string();
    WriteBytes(file,
               "[{\"name\": \"B\xC3\xBC"
               "cher\", \"mac\": \"00:11:22:33:44:55\", "
               "\"subnet\": \"\xC3\xA9t\xC3\xA9\"},"
               " {\"name\": \"caf\xC3\xA9\", \"mac\": \"00:11:22:33:44:66\", \"subnet\": \"3\"}]");
    const Installation::Result run = installation.Run({"--import", file});
    EXPECT_EQ(run.out, "1 added, 1 updated\n");
    EXPECT_EQ(ReadBytes(installation.ListPath()),
              "[Caf\xE9]\r\nMAC=00:11:22:33:44:66\r\nSubnet=3\r\n"
              "[B\xFC"
              "cher]\r\nMAC=00:11:22:33:44:55\r\nSubnet=\xE9t\xE9\r\n");
}

// A list saved as "Unicode" by a Windows editor stays UTF-16, its new machines too; standard
// input serves as the file.
TEST(Utf16ImportTest, StaysUtf16) {
    // The written list and the expected bytes both come from Utf16File with true, so they are
    // encoded the same way. The shell pipes a CSV into "--import -", which reads standard input.
    // The new machine is appended in the same encoding, with CR LF endings.
    const Installation installation;
    WriteBytes(installation.ListPath(),
               testing_files::Utf16File(u"[Caf\u00E9]\r\nMAC=1\r\nSubnet=2\r\n", true));
    const std::string program = (installation.Folder() / "rousebeam-wake").string();
    const std::string command =
        "printf 'name,mac,subnet\\n\\342\\202\\254uro,00:11:22:33:44:55,h\\n' | \"$0\" "
        "--import -";
    const pid_t child = Spawn(installation, {"/bin/sh", "-c", command, program});
    ASSERT_EQ(WaitStatus(child), 0);
    EXPECT_EQ(ReadBytes(installation.ListPath()),
              testing_files::Utf16File(
                  u"[Caf\u00E9]\r\nMAC=1\r\nSubnet=2\r\n[\u20ACuro]\r\nMAC=00:11:22:33:44:55\r\n"
                  u"Subnet=h\r\n",
                  true));
}

// Both are needed: root to chown, and setpriv to run as another user.
bool CanActAsOtherUsers() {
    return ::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) == 0;
}

// A list that a group shares keeps its group and mode when a member imports into it.
TEST(SharedListImportTest, KeepsGroupAndMode) {
    if (!CanActAsOtherUsers()) {
        GTEST_SKIP() << "needs root and setpriv to save as a member of a group";
    }
    // Not const, because RunAsUser changes it. The list belongs to uid 2001 and group 3000 with
    // mode 0664, so user 3000 can write it only as a member of that group.
    Installation installation;
    WriteBytes(installation.ListPath(), "[kept]\nMAC=1\nSubnet=2\n");
    ASSERT_EQ(::chown(installation.ListPath().c_str(), 2001, 3000), 0);
    ASSERT_EQ(::chmod(installation.ListPath().c_str(), 0664), 0);
    installation.RunAsUser(3000);  // uid and gid 3000: a member through the group only
    ASSERT_EQ(::chmod(installation.Folder().c_str(), 0775), 0);
    const std::string file = (installation.Folder() / "in.tsv").string();
    WriteBytes(file, ManyMachines("m", 3));
    // The import file stays root's, so mode 0644 is what lets user 3000 read it.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const Installation::Result run = installation.Run({"--import", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3 added, 0 updated\n");
    struct stat status {};
    ASSERT_EQ(::stat(installation.ListPath().c_str(), &status), 0);
    // The group and permission bits survive the member's save.
    EXPECT_EQ(status.st_gid, 3000u);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(status.st_uid, 3000u);  // a member's save makes that member the owner
}

// A user's first import, by a program in a folder that is not theirs, starts their own list
// from the administrator's bytes, which stay as they were.
TEST(FirstImportTest, StartsFromTheAdministratorsList) {
    if (!CanActAsOtherUsers()) {
        GTEST_SKIP() << "needs root and setpriv to run as a user without the program's folder";
    }
    const Installation installation;  // root's folder, mode 0700 from mkdtemp
    // The folder is opened to others so that uid 65534 can run the copy and read the list beside
    // it, yet, not owning the folder, cannot write there.
    ASSERT_EQ(::chmod(installation.Folder().c_str(), 0755), 0);
    const std::string administrators = "; lab list\r\n[Lab]\r\nMAC=1\r\nSubnet=2\r\n";
    // The administrator's list has a comment line and CR LF endings, and mode 0644 makes it
    // readable by all.
    WriteBytes(installation.BesideProgram(), administrators);
    ::chmod(installation.BesideProgram().c_str(), 0644);
    const testing_files::TemporaryFolder home("rousebeam-wake-home");
    ASSERT_EQ(::chown(home.Path().c_str(), 65534, 65534), 0);
    const std::string file = (home.Path() / "in.tsv").string();
    WriteBytes(file, "lab\t00:11:22:33:44:55\th\nnew\t00:11:22:33:44:66\th\n");
    ::chmod(file.c_str(), 0644);
    // setpriv runs the copy as uid and gid 65534 with no groups, and env removes XDG_DATA_HOME and
    // sets HOME, so the user's list goes under that home's .local/share.
    const pid_t child = Spawn(
        installation, {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                       "/usr/bin/env", "-u", "XDG_DATA_HOME", "HOME=" + home.Path().string(),
                       (installation.Folder() / "rousebeam-wake").string(), "--import", file});
    ASSERT_EQ(WaitStatus(child), 0);
    // The administrator's bytes are untouched. The user's new list keeps the comment line and the
    // CR LF endings, updates Lab from the row "lab", and appends new.
    EXPECT_EQ(ReadBytes(installation.BesideProgram()), administrators);
    EXPECT_EQ(ReadBytes(home.Path() / ".local/share/rousebeam/rousebeam.ini"),
              "; lab list\r\n[Lab]\r\nMAC=00:11:22:33:44:55\r\nSubnet=h\r\n"
              "[new]\r\nMAC=00:11:22:33:44:66\r\nSubnet=h\r\n");
}

// A folder of root's in the way of a user's first save (one that root left, with a list of its
// own in it) is named with its owner.
TEST(FirstImportTest, AFolderOfRootsInTheWayIsNamed) {
    if (!CanActAsOtherUsers()) {
        GTEST_SKIP() << "needs root and setpriv to run as a user without the program's folder";
    }
    const Installation installation;
    ASSERT_EQ(::chmod(installation.Folder().c_str(), 0755), 0);
    const testing_files::TemporaryFolder home("rousebeam-wake-home");
    const testing_files::TemporaryFolder errors("rousebeam-wake-errors");
    const std::filesystem::path share = home.Path() / ".local/share";
    // Run as root, this makes .local, .local/share and rousebeam all root's.
    std::filesystem::create_directories(share / "rousebeam");
    // share.parent_path() is .local. These three are handed to uid 65534, but the rousebeam folder
    // stays root's, with root's list in it.
    for (const std::filesystem::path& folder : {home.Path(), share.parent_path(), share}) {
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    }
    WriteBytes(share / "rousebeam/rousebeam.ini", "[Root]\nMAC=1\n");
    // The error file sits in a folder of root's: the shell, still root, opens the redirection
    // before exec replaces it with setpriv, so the user never needs to write there.
    const std::string error = (errors.Path() / "err").string();
    const pid_t child =
        Spawn(installation,
              {"/bin/sh", "-c", "exec \"$@\" 2>" + error, "sh", "/usr/bin/setpriv", "--reuid=65534",
               "--regid=65534", "--clear-groups", "/usr/bin/env", "-u", "XDG_DATA_HOME",
               "HOME=" + home.Path().string(), (installation.Folder() / "rousebeam-wake").string(),
               "--add", "x", "--mac", kMac, "--host", "h"});
    // The add fails with 1, and the message names the list, the folder in the way, and that
    // folder's owner.
    ASSERT_EQ(WaitStatus(child), 1);
    EXPECT_EQ(ReadBytes(error), "rousebeam-wake: Unable to write to " +
                                    (share / "rousebeam/rousebeam.ini").string() + ": the folder " +
                                    (share / "rousebeam").string() + " belongs to root\n");
}

}  // namespace
}  // namespace rousebeam
