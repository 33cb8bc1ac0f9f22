// What one address of a sweep has shown, and the verdict: answered, silent or still pending.
#include <gtest/gtest.h>
#include <linux/neighbour.h>

#include "net/SweepDecision.h"

namespace rousebeam::net {
namespace {

Neighbour Entry(std::uint16_t state, bool withMac) {
    Neighbour entry;
    entry.state = state;
    if (withMac) {
        entry.mac = MacAddress{0x02, 0, 0, 0, 0, 0x11};
    }
    return entry;
}

TEST(DecideAddressTest, FromTheFactsSeen) {
    using V = AddressVerdict;
    const struct {
        const char* name;
        AddressFacts facts;
        Evidence evidence;
        AddressVerdict verdict;
    } rows[] = {
        {"not sent, no entry", {false, std::nullopt, false, false}, Evidence::kReachable,
         V::kPending},
        {"reachable before the send", {false, Entry(NUD_REACHABLE, true), false, false},
         Evidence::kReachable, V::kAnswered},
        {"stale is a MAC for a lookup", {true, Entry(NUD_STALE, true), false, false},
         Evidence::kAnyValid, V::kAnswered},
        {"stale waits for the kernel's probe in a scan", {true, Entry(NUD_STALE, true), true, false},
         Evidence::kReachable, V::kPending},
        {"probe state waits too", {true, Entry(NUD_PROBE, true), true, false},
         Evidence::kReachable, V::kPending},
        {"permanent entry", {true, Entry(NUD_PERMANENT, true), false, false},
         Evidence::kReachable, V::kAnswered},
        {"resolving", {true, Entry(NUD_INCOMPLETE, false), true, false}, Evidence::kReachable,
         V::kPending},
        {"failed after the send", {true, Entry(NUD_FAILED, false), true, false},
         Evidence::kReachable, V::kSilent},
        {"failed entry of an earlier resolution", {true, Entry(NUD_FAILED, false), false, false},
         Evidence::kReachable, V::kPending},
        {"removed after the send", {true, Entry(NUD_INCOMPLETE, false), true, true},
         Evidence::kAnyValid, V::kSilent},
        {"sent, no entry seen yet", {true, std::nullopt, false, false}, Evidence::kAnyValid,
         V::kPending},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecideAddress(row.facts, row.evidence), row.verdict);
    }
}

}  // namespace
}  // namespace rousebeam::net
