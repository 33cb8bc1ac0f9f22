// What one address of a sweep has shown, and the verdict: answered, silent or still pending;
// and the room in the neighbour table that paces the sweep.
#include <gtest/gtest.h>
#include <linux/neighbour.h>

#include "net/Sweep.h"
#include "net/SweepDecision.h"

namespace rousebeam::net {
namespace {

// The MAC is set only when asked for; the INCOMPLETE and FAILED rows leave it out.
Neighbour Entry(std::uint16_t state, bool withMac) {
    Neighbour entry;
    entry.state = state;
    if (withMac) {
        entry.mac = MacAddress{0x02, 0, 0, 0, 0, 0x11};
    }
    return entry;
}

// AddressFacts is given positionally. Going by the row names, the first flag marks the datagram as
// sent, then comes the entry, and the flags after it mark an entry seen after the send, its
// removal, the time for an answer passed, and an answer from the host to the datagram. With
// kAnyValid a STALE entry counts as an answer. With kReachable, STALE, PROBE and DELAY entries
// wait for the kernel's own check. A FAILED entry is silent only when seen after the send;
// otherwise it belongs to an earlier resolution and stays pending. Passing the time turns
// INCOMPLETE into silent, but an old DELAY entry stays pending unless the host answered.
TEST(DecideAddressTest, FromTheFactsSeen) {
    using V = AddressVerdict;
    const struct {
        const char* name;
        AddressFacts facts;
        Evidence evidence;
        AddressVerdict verdict;
    } rows[] = {
        {"not sent, no entry",
         {false, std::nullopt, false, false},
         Evidence::kReachable,
         V::kPending},
        {"reachable before the send",
         {false, Entry(NUD_REACHABLE, true), false, false},
         Evidence::kReachable,
         V::kAnswered},
        {"stale is a MAC for a lookup",
         {true, Entry(NUD_STALE, true), false, false},
         Evidence::kAnyValid,
         V::kAnswered},
        {"stale waits for the kernel's probe in a scan",
         {true, Entry(NUD_STALE, true), true, false},
         Evidence::kReachable,
         V::kPending},
        {"probe state waits too",
         {true, Entry(NUD_PROBE, true), true, false},
         Evidence::kReachable,
         V::kPending},
        {"permanent entry",
         {true, Entry(NUD_PERMANENT, true), false, false},
         Evidence::kReachable,
         V::kAnswered},
        {"resolving",
         {true, Entry(NUD_INCOMPLETE, false), true, false},
         Evidence::kReachable,
         V::kPending},
        {"failed after the send",
         {true, Entry(NUD_FAILED, false), true, false},
         Evidence::kReachable,
         V::kSilent},
        {"failed entry of an earlier resolution",
         {true, Entry(NUD_FAILED, false), false, false},
         Evidence::kReachable,
         V::kPending},
        {"removed after the send",
         {true, Entry(NUD_INCOMPLETE, false), true, true},
         Evidence::kAnyValid,
         V::kSilent},
        {"sent, no entry seen yet",
         {true, std::nullopt, false, false},
         Evidence::kAnyValid,
         V::kPending},
        {"the time for an answer passed",
         {true, Entry(NUD_INCOMPLETE, false), true, false, true},
         Evidence::kReachable,
         V::kSilent},
        {"an answer after the time still counts",
         {true, Entry(NUD_REACHABLE, true), true, false, true},
         Evidence::kReachable,
         V::kAnswered},
        {"an old entry waits past the time",
         {true, Entry(NUD_DELAY, true), true, false, true},
         Evidence::kReachable,
         V::kPending},
        {"an old entry whose host answered our datagram",
         {true, Entry(NUD_DELAY, true), true, false, false, true},
         Evidence::kReachable,
         V::kAnswered},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecideAddress(row.facts, row.evidence), row.verdict);
    }
}

// The rows fit a reserve of an eighth of the limit, but never less than 32, taken off before the
// entries in use, with the result floored at zero. For 1024 the reserve is 128, so 896 is free
// when empty and 384 with 512 used. At 900 used the room is already below zero, so it is 0. For
// 128 an eighth would be 16, so 32 is kept and 96 is left. For 8192 the reserve is 1024, and 8192
// - 1024 - 1000 = 6168.
TEST(NeighbourTableRoomTest, LeavesAnEighthForTheRestOfTheMachine) {
    const struct {
        const char* name;
        NeighbourTable table;
        std::size_t room;
    } rows[] = {
        {"empty default table", {1024, 0, true}, 896}, {"half used", {1024, 512, true}, 384},
        {"within the margin", {1024, 900, true}, 0},   {"over the limit", {1024, 2000, true}, 0},
        {"small table keeps 32", {128, 0, true}, 96},  {"larger table", {8192, 1000, true}, 6168},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NeighbourTableRoom(row.table), row.room);
    }
}

}  // namespace
}  // namespace rousebeam::net
