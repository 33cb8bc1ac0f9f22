// The real rousebeam-wake run against a saved list in a folder of its own, with receivers on
// 127.0.0.1 ports 2050 and 9. Port 9 and a resolver that knows only a hosts file need the
// test's own network namespace; those rows skip without one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Installation.h"
#include "TableRows.h"
#include "UdpReceiver.h"

namespace rousebeam {
namespace {

using namespace std::chrono_literals;
using cli_testing::Installation;
using cli_testing::ReadBytes;
using cli_testing::WriteBytes;
using test_support::UdpReceiver;

// The expected datagram of a MAC, laid out here apart from the program's own code.
std::string DatagramHex(const std::string& mac) {
    // The head: byte 0 as "00", the MAC, "00" for byte 7, "74" for byte 8 and six FF bytes, 30 hex
    // digits in all.
    std::string hex = "00" + mac + "0074FFFFFFFFFFFF";
    for (int copy = 0; copy < 16; ++copy) {
        hex += mac;
    }
    // The fixed tail: 30 head digits, 16 copies of 12 and 12 tail digits make 234, two for each of
    // the datagram's 117 bytes.
    return hex + "400090904000";
}

// Everything that arrived; loopback delivers within the send, so it is all queued by the time
// the program has ended.
std::vector<std::string> Drain(UdpReceiver& receiver) {
    std::vector<std::string> received;
    // Stops at the first 50 ms wait that brings nothing, so a receiver that got nothing costs one
    // wait.
    while (const auto datagram = receiver.Receive(50ms)) {
        received.push_back(test_support::ToHex(*datagram));
    }
    return received;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // Searching resumes after the inserted text, so a replacement containing the pattern is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Lab and its repeat in small letters, a name saved in code page 1252, one that cannot be
// woken, and one more, in this order.
constexpr char kList[] =
    "[Lab]\r\n"
    "MAC=00-11-22-33-44-55\r\n"
    "Subnet=127.0.0.1\r\n"
    "[Caf\xE9]\r\n"
    "MAC=66:77:88:99:aa:bb\r\n"
    "Subnet=LocalHost\r\n"
    "[Broken]\r\n"
    "MAC=00-11-22\r\n"
    "Subnet=127.0.0.1\r\n"
    "[lab]\r\n"
    "MAC=FF-FF-FF-FF-FF-FF\r\n"
    "Subnet=127.0.0.1\r\n"
    "[Spare]\r\n"
    "mac = 0011.2233.4466\r\n"
    "subnet = 127.0.0.1\r\n";

// Names that need care in a line of text or on a terminal. The second café, saved in UTF-8,
// repeats the first one in code page 1252: listed once, as the window lists it.
constexpr char kAwkwardList[] =
    "[Lab]\n"
    "MAC=00-11-22-33-44-55\n"
    "Subnet=127.0.0.1\n"
    "[Rack]b]\n"
    "MAC=001122334456\n"
    "Subnet=127.0.0.1\n"
    "[]\n"
    "MAC=001122334457\n"
    "Subnet=\n"
    "[\" padded \"]\n"
    "MAC=\" 00 11 22 33 44 58 \"\n"
    "Subnet=127.0.0.1\n"
    "[Caf\xE9]\n"
    "MAC=00-11-22-33-44-5\xE9\n"
    "Subnet=127.0.0.1\n"
    "[B\xC3\xBCro; #1]\n"
    "MAC=00-11-22-33-44-5A\n"
    "Subnet=b\xC3\xBCro.local\n"
    "[No values]\n"
    "[Caf\xC3\xA9]\n"
    "MAC=00-11-22-33-44-5B\n"
    "Subnet=127.0.0.1\n"
    "[LAB]\n"
    "MAC=FF-FF-FF-FF-FF-FF\n";

// Names and values that would move the cursor, retitle the terminal or forge a line or a
// column if they reached it as they are.
constexpr char kHostileList[] =
    "[Ev\x1B]2;owned\x07il\tx\\y]\n"
    "MAC=00-11-22-33-44-55\n"
    "Subnet=127.0.0.1\n"
    "[C1\x81\x1B[2J]\n"
    "MAC=00-11\t22\n"
    "Subnet=127.0.0.1\x1B[2J\n";

constexpr char kUnresolvableList[] =
    "[Lab]\n"
    "MAC=00-11-22-33-44-55\n"
    "Subnet=no-such-host\n"
    "[Spare]\n"
    "MAC=00-11-22-33-44-66\n"
    "Subnet=wake-target\n";

// One run of the program: its list and arguments, and the status, both streams and the datagrams
// at each port that it must produce.
struct Case {
    const char* name;
    const char* list;  // nullptr: no list file at all
    std::vector<std::string> arguments;
    int status;
    std::string out;  // "{list}" stands for the list's path
    std::string err;
    std::vector<std::string> toPort2050;  // MACs of the datagrams, in order of arrival
    // Checked only when the test has its own network, the only case where a port 9 receiver
    // exists.
    std::vector<std::string> toPort9;
    // For rows that use port 9 or the hosts-file resolver; they skip without their own namespace.
    bool needsOwnNetwork = false;
};

// Ends every usage error (status 2) in the expected error stream.
const std::string kHint = "Try 'rousebeam-wake --help' for more information.\n";
// Lab's line from kList, shared by rows that wake it by that exact spelling.
const std::string kLabSent =
    "Lab: wake datagram for 00:11:22:33:44:55 sent to 127.0.0.1 port 2050\n";

// Each row becomes one test case. The datagram lists follow the order of sending:
// CountSendsInRounds expects Spare, Lab, Spare, Lab, each round waking every name once before the
// next. A failing machine stops neither --all nor the names after it, but it makes the status 1.
const Case kCases[] = {
    {"NameInAnotherLetterCase",
     kList,
     {"LAB"},
     0,
     "LAB: wake datagram for 00:11:22:33:44:55 sent to 127.0.0.1 port 2050\n",
     "",
     {"001122334455"},
     {}},
    {"FirstOfRepeatedSections",
     kList,
     {"lab"},
     0,
     "lab: wake datagram for 00:11:22:33:44:55 sent to 127.0.0.1 port 2050\n",
     "",
     {"001122334455"},
     {}},
    {"Utf8NameFindsCodePage1252Name",
     kList,
     {"caf\xC3\xA9"},
     0,
     "caf\xC3\xA9: wake datagram for 66:77:88:99:AA:BB sent to LocalHost (127.0.0.1) port 2050\n",
     "",
     {"66778899AABB"},
     {}},
    {"AllInFileOrderPastAFailure",
     kList,
     {"--all"},
     1,
     kLabSent +
         "Caf\xC3\xA9: wake datagram for 66:77:88:99:AA:BB sent to LocalHost (127.0.0.1) port "
         "2050\n"
         "Spare: wake datagram for 00:11:22:33:44:66 sent to 127.0.0.1 port 2050\n",
     "rousebeam-wake: Broken: Range check error.\n",
     {"001122334455", "66778899AABB", "001122334466"},
     {}},
    {"QuietPrintsOnlyFailures",
     kList,
     {"-q", "--all"},
     1,
     "",
     "rousebeam-wake: Broken: Range check error.\n",
     {"001122334455", "66778899AABB", "001122334466"},
     {}},
    {"CountSendsSeveralDatagrams",
     kList,
     {"--count", "3", "--interval", "20", "spare"},
     0,
     "spare: 3 wake datagrams for 00:11:22:33:44:66 sent to 127.0.0.1 port 2050\n",
     "",
     {"001122334466", "001122334466", "001122334466"},
     {}},
    {"CountSendsInRounds",
     kList,
     {"--count", "2", "--interval", "20", "Spare", "Lab"},
     0,
     "Spare: 2 wake datagrams for 00:11:22:33:44:66 sent to 127.0.0.1 port 2050\n"
     "Lab: 2 wake datagrams for 00:11:22:33:44:55 sent to 127.0.0.1 port 2050\n",
     "",
     {"001122334466", "001122334455", "001122334466", "001122334455"},
     {}},
    {"SeveralMacHostPairs",
     nullptr,
     {"--mac", "00:11:22:33:44:55", "--host", "127.0.0.1", "--host", "localhost", "--mac",
      "00-11-22-33-44-66"},
     0,
     "00:11:22:33:44:55: wake datagram for 00:11:22:33:44:55 sent to 127.0.0.1 port 2050\n"
     "00-11-22-33-44-66: wake datagram for 00:11:22:33:44:66 sent to localhost (127.0.0.1) "
     "port 2050\n",
     "",
     {"001122334455", "001122334466"},
     {}},
    {"DryRunSendsNothing",
     kList,
     {"--dry-run", "Lab"},
     0,
     "Lab: would wake 00:11:22:33:44:55 by a datagram to 127.0.0.1 port 2050\n"
     "  127.0.0.1 port 2050 leaves by lo from 127.0.0.1: an address of this machine\n"
     "  00 00 11 22 33 44 55 00 74 ff ff ff ff ff ff" +
         [] {
             // The sixteen MAC copies in the dry run's lower-case byte dump, built in a loop
             // rather than written out.
             std::string copies;
             for (int copy = 0; copy < 16; ++copy) {
                 copies += " 00 11 22 33 44 55";
             }
             return copies;
         }() +
         " 40 00 90 90 40 00\n",
     "",
     {},
     {}},
    {"DryRunOfAHostThatDoesNotResolve",
     nullptr,
     {"-n", "--mac", "001122334455", "--host", "no-such-host"},
     1,
     "",
     "rousebeam-wake: 001122334455: Socket Error # 11001: Host not found.\n",
     {},
     {},
     true},
    {"PortNine",
     kList,
     {"--port=9", "Lab", "Spare"},
     0,
     "Lab: wake datagram for 00:11:22:33:44:55 sent to 127.0.0.1 port 9\n"
     "Spare: wake datagram for 00:11:22:33:44:66 sent to 127.0.0.1 port 9\n",
     "",
     {},
     {"001122334455", "001122334466"},
     true},
    {"UnknownNameBesideAKnownOne",
     kList,
     {"Lap", "Lab"},
     1,
     kLabSent,
     "rousebeam-wake: Lap: no machine named \"Lap\" in {list}\n",
     {"001122334455"},
     {}},
    {"NoListAtAll",
     nullptr,
     {"Lab"},
     1,
     "",
     "rousebeam-wake: Lab: no machine named \"Lab\" in {list}\n",
     {},
     {}},
    {"MacAndHost",
     kList,
     {"--mac", "00:1a:2B:3c:4D:5e", "--host", "127.0.0.1"},
     0,
     "00:1a:2B:3c:4D:5e: wake datagram for 00:1A:2B:3C:4D:5E sent to 127.0.0.1 port 2050\n",
     "",
     {"001A2B3C4D5E"},
     {}},
    {"MacWithALetterBeyondAscii",
     kList,
     {"--mac", "00-11-22-33-44-5\xC3\xA9", "--host", "localhost", "--port", "9"},
     2,
     "",
     "rousebeam-wake: --mac needs six pairs of hex digits, such as 00:1A:2B:3C:4D:5E, not "
     "'00-11-22-33-44-5\xC3\xA9'\n" +
         kHint,
     {},
     {}},
    {"SavedHostNotFound",
     kUnresolvableList,
     {"--all"},
     1,
     "Spare: wake datagram for 00:11:22:33:44:66 sent to wake-target (127.0.0.1) port 2050\n",
     "rousebeam-wake: Lab: Socket Error # 11001: Host not found.\n",
     {"001122334466"},
     {},
     true},
    {"GivenHostNotFound",
     kList,
     {"--mac", "001122334455", "--host", "no-such-host"},
     1,
     "",
     "rousebeam-wake: 001122334455: Socket Error # 11001: Host not found.\n",
     {},
     {},
     true},
    {"ListWithAwkwardNames",
     kAwkwardList,
     {"--list"},
     0,
     "Lab\t00-11-22-33-44-55\t127.0.0.1\n"
     "Rack]b\t001122334456\t127.0.0.1\n"
     "\t001122334457\t\n"
     " padded \t 00 11 22 33 44 58 \t127.0.0.1\n"
     "Caf\xC3\xA9\t00-11-22-33-44-5\xC3\xA9\t127.0.0.1\n"
     "B\xC3\xBCro; #1\t00-11-22-33-44-5A\tb\xC3\xBCro.local\n"
     "No values\t\t\n",
     "",
     {},
     {}},
    {"AwkwardNamesWake",
     kAwkwardList,
     {"--port", "2050", "", " padded ", "rack]B"},
     1,
     " padded : wake datagram for 00:11:22:33:44:58 sent to 127.0.0.1 port 2050\n"
     "rack]B: wake datagram for 00:11:22:33:44:56 sent to 127.0.0.1 port 2050\n",
     "rousebeam-wake: : Socket Error # 11001: Host not found.\n",
     {"001122334458", "001122334456"},
     {},
     true},
    {"HeaderOnlySectionIsAMachine",
     kAwkwardList,
     {"no VALUES"},
     1,
     "",
     "rousebeam-wake: no VALUES: Range check error.\n",
     {},
     {}},
    {"FirstOfTwoSpellings",  // code page 1252 first, then UTF-8
     kAwkwardList,
     {"CAF\xC3\xA9"},
     0,
     "CAF\xC3\xA9: wake datagram for 00:11:22:33:44:50 sent to 127.0.0.1 port 2050\n",
     "",
     {"001122334450"},
     {}},
    {"ListWithNoList", nullptr, {"--list"}, 0, "", "", {}, {}},
    {"ListPath", kList, {"--list-path"}, 0, "{list}\n", "", {}, {}},
    {"ListPathWithNoList", nullptr, {"--list-path"}, 0, "{list}\n", "", {}, {}},
    {"AllWithNoList",
     nullptr,
     {"--all"},
     1,
     "",
     "rousebeam-wake: no machines saved in {list}\n",
     {},
     {}},
    {"AllWithAnEmptyList",
     "; nothing saved yet\n",
     {"-q", "--all"},
     1,
     "",
     "rousebeam-wake: no machines saved in {list}\n",
     {},
     {}},
    {"ListEscapesEveryControl",
     kHostileList,
     {"--list"},
     0,
     "Ev\\x1B]2;owned\\x07il\\tx\\\\y\t00-11-22-33-44-55\t127.0.0.1\n"
     "C1\\xC2\\x81\\x1B[2J\t00-11\\t22\t127.0.0.1\\x1B[2J\n",
     "",
     {},
     {}},
    {"WakeLineEscapesTheTypedName",
     kHostileList,
     {"ev\x1B]2;OWNED\x07il\tx\\y"},
     0,
     "ev\\x1B]2;OWNED\\x07il\\tx\\\\y: wake datagram for 00:11:22:33:44:55 sent to "
     "127.0.0.1 port 2050\n",
     "",
     {"001122334455"},
     {}},
    {"FailureLineEscapesTheTypedName",
     kHostileList,
     {"a\x1B[2J\nb"},
     1,
     "",
     "rousebeam-wake: a\\x1B[2J\\nb: no machine named \"a\\x1B[2J\\nb\" in {list}\n",
     {},
     {}},
    {"AllEscapesSavedNamesAndHosts",
     kHostileList,
     {"--all"},
     1,
     "Ev\\x1B]2;owned\\x07il\\tx\\\\y: wake datagram for 00:11:22:33:44:55 sent to "
     "127.0.0.1 port 2050\n",
     "rousebeam-wake: C1\\xC2\\x81\\x1B[2J: Range check error.\n",
     {"001122334455"},
     {}},
    {"UnknownInterface",
     kList,
     {"--interface", "rb-no-such", "Lab"},
     2,
     "",
     "rousebeam-wake: --interface: no network interface named 'rb-no-such'\n" + kHint,
     {},
     {}},
    // One usage error through the whole program (status 2, the hint); each rule's own text is
    // checked in-process by OptionsTest.
    {"UnknownOption",
     kList,
     {"--every", "Lab"},
     2,
     "",
     "rousebeam-wake: unknown or ambiguous option '--every'\n" + kHint,
     {},
     {}},
};

// Parameterised over kCases; the instantiation at the end names each case by its name field.
class CommandTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandTest, StreamsStatusDatagramsAndAnUntouchedList) {
    const Case& c = GetParam();
    // Skips before anything is set up, so such a row leaves no list file or receiver behind.
    if (c.needsOwnNetwork && !cli_testing::InOwnNetwork()) {
        GTEST_SKIP() << "needs a network and mount namespace of its own (root)";
    }
    Installation installation;
    // A row with a null list gets no file, and the end of the test checks that the run did not
    // create one.
    if (c.list != nullptr) {
        WriteBytes(installation.ListPath(), c.list);
    }
    // Receivers are bound before the run, so datagrams sent over loopback queue until Drain reads
    // them; port 9 is bound only inside the test's own network.
    UdpReceiver port2050("127.0.0.1", 2050);
    std::optional<UdpReceiver> port9;
    if (cli_testing::InOwnNetwork()) {
        port9.emplace("127.0.0.1", 9);
    }

    const std::string listPath = installation.ListPath().string();
    const Installation::Result result = installation.Run(c.arguments);

    EXPECT_EQ(result.status, c.status);
    // The list's path is known only once an installation exists, so "{list}" in the expected texts
    // is replaced with it.
    EXPECT_EQ(result.out, ReplaceAll(c.out, "{list}", listPath));
    EXPECT_EQ(result.err, ReplaceAll(c.err, "{list}", listPath));
    std::vector<std::string> expected2050;
    for (const std::string& mac : c.toPort2050) {
        expected2050.push_back(DatagramHex(mac));
    }
    // Whole datagrams are compared in order of arrival, so a missing, extra or reordered send or a
    // single wrong byte fails the row.
    EXPECT_EQ(Drain(port2050), expected2050);
    if (port9) {
        std::vector<std::string> expected9;
        for (const std::string& mac : c.toPort9) {
            expected9.push_back(DatagramHex(mac));
        }
        EXPECT_EQ(Drain(*port9), expected9);
    }
    // The program must leave the list byte for byte as it was written, whatever it reads or
    // reports.
    if (c.list != nullptr) {
        EXPECT_EQ(ReadBytes(installation.ListPath()), c.list);
    } else {
        EXPECT_FALSE(std::filesystem::exists(installation.ListPath()));
    }
}

// A script that logs both streams to one file reads its lines in the order they happened.
TEST(OutputOrderTest, BothStreamsInOneLogKeepTheirOrder) {
    Installation installation;
    WriteBytes(installation.ListPath(), kList);
    UdpReceiver port2050("127.0.0.1", 2050);
    // Here result.out is expected to hold both streams, so the failure line must fall between
    // Café's and Spare's lines, where --all met Broken.
    const Installation::Result result = installation.Run({"--all"}, true);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              kLabSent +
                  "Caf\xC3\xA9: wake datagram for 66:77:88:99:AA:BB sent to LocalHost "
                  "(127.0.0.1) port 2050\n"
                  "rousebeam-wake: Broken: Range check error.\n"
                  "Spare: wake datagram for 00:11:22:33:44:66 sent to 127.0.0.1 port 2050\n");
}

// Each case's name becomes its test name, so names must stay unique and be valid GoogleTest names.
INSTANTIATE_TEST_SUITE_P(Invocations, CommandTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rousebeam
