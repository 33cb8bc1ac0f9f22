// What the inquiries print and exit with, from the network layer's results: the status row of
// each state, the exit status of a mix, the line of a scan cut short, and the wake that would
// reach a machine whose unicast wake was dropped.
#include <gtest/gtest.h>
#include <linux/neighbour.h>

#include "cli/ScanCommand.h"
#include "cli/StatusCommand.h"
#include "cli/WakeReportLines.h"

namespace rousebeam::cli {
namespace {

using net::InetAddress;
using net::MachineState;
using net::StatusEvidence;
using net::StatusReason;

net::MachineStatus Status(MachineState state, StatusReason reason,
                          StatusEvidence evidence = StatusEvidence::kNone) {
    net::MachineStatus status;
    status.name = "nas";
    status.state = state;
    status.reason = reason;
    status.evidence = evidence;
    status.address = InetAddress::FromIpv4({192, 0, 2, 11});
    status.interfaceName = "eth0";
    status.gateway = InetAddress::FromIpv4({192, 0, 2, 254});
    status.networkText = "192.0.2.0/24";
    return status;
}

// Each row pairs a status with the row StatusRowOf should print. The loop compares state, address,
// age and reason, so the name column of the expected rows is never checked. Only the up rows
// expect an address and an age; every other state expects both empty.
TEST(StatusRowOfTest, EachStateSaysWhy) {
    net::MachineStatus up =
        Status(MachineState::kUp, StatusReason::kNone, StatusEvidence::kNeighbourConfirmed);
    // 420 ms is expected to print as "0.4s". The port-unreachable row keeps answeredAgo as Status
    // left it and expects "0.0s".
    up.answeredAgo = std::chrono::milliseconds(420);
    net::MachineStatus undecided = Status(MachineState::kUnknown, StatusReason::kUndecided);
    // The neighbour entry's state, NUD_REACHABLE from linux/neighbour.h, is expected in the reason
    // by its name, "REACHABLE", after the address.
    undecided.neighbourState = NUD_REACHABLE;
    net::MachineStatus unresolved = Status(MachineState::kUnknown, StatusReason::kNameNotResolved);
    // The message holds a CR LF. The expected reason shows that break turned into ": " with a
    // final "." added, after the subnet name "nas.lan" that the loop passes to StatusRowOf.
    unresolved.resolverMessage = "Socket Error # 11001\r\nHost not found";
    const struct {
        const char* name;
        net::MachineStatus status;
        StatusRow row;
    } rows[] = {
        {"up by neighbour confirmation",
         up,
         {"nas", "up", "192.0.2.11", "0.4s", "neighbour confirmation"}},
        {"up by port unreachable",
         Status(MachineState::kUp, StatusReason::kNone, StatusEvidence::kPortUnreachable),
         {"nas", "up", "192.0.2.11", "0.0s", "port unreachable"}},
        {"down on the link",
         Status(MachineState::kDown, StatusReason::kNoAnswerOnLink),
         {"nas", "down", "", "", "no answer to address resolution on eth0"}},
        {"down behind a router",
         Status(MachineState::kDown, StatusReason::kNoAnswerBehindRouter),
         {"nas", "down", "", "", "no answer behind the router 192.0.2.254"}},
        {"undecided with the entry's state",
         undecided,
         {"nas", "unknown", "", "", "still undecided at the timeout: 192.0.2.11 is REACHABLE"}},
        {"the resolver's reason",
         unresolved,
         {"nas", "unknown", "", "",
          "its subnet nas.lan does not resolve: Socket Error # 11001: Host not found."}},
        {"interface down",
         Status(MachineState::kUnknown, StatusReason::kInterfaceDown),
         {"nas", "unknown", "", "", "its network 192.0.2.0/24 is on eth0, which is down"}},
        {"not asked",
         Status(MachineState::kUnknown, StatusReason::kNotAsked),
         {"nas", "unknown", "", "",
          "not asked: the timeout came before its network was swept whole"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The second argument is the subnet text that the unresolved row's reason quotes.
        const StatusRow printed = StatusRowOf(row.status, "nas.lan");
        EXPECT_EQ(printed.state, row.row.state);
        EXPECT_EQ(printed.address, row.row.address);
        EXPECT_EQ(printed.age, row.row.age);
        EXPECT_EQ(printed.reason, row.row.reason);
    }
}

// The expected statuses are 0 when all are up, 1 when any is down or a name was not saved, and 3
// when some are cut short with none down. A down machine beside a cut-short one still gives 1.
TEST(StatusExitStatusTest, DownOutweighsUnknownAndAPartialCheckIsNeverAllUp) {
    const auto up = Status(MachineState::kUp, StatusReason::kNone);
    const auto down = Status(MachineState::kDown, StatusReason::kNoAnswerOnLink);
    // kNotAsked is the reason CutShort counts as cut short. The check after the loop shows that
    // another unknown reason, kBroadcastBehindRouter, does not count.
    const auto cut = Status(MachineState::kUnknown, StatusReason::kNotAsked);
    const struct {
        const char* name;
        std::vector<net::MachineStatus> statuses;
        bool anyNotSaved;
        int exit;
    } rows[] = {
        {"all up", {up, up}, false, 0},
        {"one down", {up, down}, false, 1},
        {"down beside unknown", {down, cut}, false, 1},
        {"cut short", {up, cut}, false, 3},
        {"a name not saved", {up}, true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StatusExitStatus(row.statuses, row.anyNotSaved), row.exit);
    }
    EXPECT_TRUE(CutShort(cut));
    EXPECT_FALSE(CutShort(Status(MachineState::kUnknown, StatusReason::kBroadcastBehindRouter)));
}

TEST(ScanTextTest, APartialScanSaysWhatItDidNotAsk) {
    net::LocalNetwork network;
    network.interfaceName = "eth0";
    network.base = InetAddress::FromIpv4({10, 20, 0, 0});
    network.own = InetAddress::FromIpv4({10, 20, 0, 1});
    network.prefixLength = 22;
    const net::NotAsked timedOut{net::NotAskedReason::kTimedOut, network, 800,
                                 InetAddress::FromIpv4({10, 20, 0, 200})};
    EXPECT_EQ(NotAskedText(timedOut, std::chrono::seconds(10)),
              "10.20.0.0/22: 800 addresses not decided, from 10.20.0.200: the timeout of 10 s "
              "came first");
    const net::NotAsked down{net::NotAskedReason::kInterfaceDown, network, 1022, std::nullopt};
    EXPECT_EQ(NotAskedText(down, std::chrono::seconds(10)),
              "10.20.0.0/22 not asked: its interface eth0 is down");
    // An empty result exits 0; one not-asked network is enough for 1.
    net::ScanResult result;
    EXPECT_EQ(ScanExitStatus(result), 0);
    result.notAsked.push_back(timedOut);
    EXPECT_EQ(ScanExitStatus(result), 1);
}

TEST(SuggestionTextTest, NamesTheWholeCommand) {
    const MacBytes mac{0x02, 0, 0, 0, 0, 0x77};
    const std::vector<net::WakeSuggestion> suggestions{
        {net::WakeSuggestion::Kind::kDirectedBroadcast, InetAddress::FromIpv4({192, 0, 2, 255}),
         "eth0"},
        {net::WakeSuggestion::Kind::kInterface, std::nullopt, "eth0"},
        {net::WakeSuggestion::Kind::kAllNodes, std::nullopt, "eth0"},
    };
    EXPECT_EQ(SuggestionText(suggestions, mac, kWakePort),
              "rousebeam-wake --mac 02:00:00:00:00:77 --host 192.0.2.255, or "
              "rousebeam-wake --mac 02:00:00:00:00:77 --host 255.255.255.255 --interface eth0, or "
              "rousebeam-wake --mac 02:00:00:00:00:77 --host ff02::1 --interface eth0");
}

}  // namespace
}  // namespace rousebeam::cli
