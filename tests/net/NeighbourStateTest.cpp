// The neighbour states as the command names them in its messages, with the fallback.
#include <gtest/gtest.h>
#include <linux/neighbour.h>

#include "net/NetworkState.h"

namespace rousebeam::net {
namespace {

TEST(NeighbourStateTextTest, NamesEachStateAsIpNeighDoes) {
    const struct {
        std::uint16_t state;
        const char* text;
        bool validAddress;  // with a MAC: one the kernel still sends to
    } rows[] = {
        {NUD_INCOMPLETE, "INCOMPLETE", false},
        {NUD_REACHABLE, "REACHABLE", true},
        {NUD_STALE, "STALE", true},
        {NUD_DELAY, "DELAY", true},
        {NUD_PROBE, "PROBE", true},
        {NUD_FAILED, "FAILED", false},
        {NUD_NOARP, "NOARP", true},
        {NUD_PERMANENT, "PERMANENT", true},
        {NUD_NONE, "NONE", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NeighbourStateText(row.state), row.text);
        Neighbour entry;
        entry.state = row.state;
        EXPECT_FALSE(HasValidAddress(entry)) << "no MAC, no address";
        entry.mac = MacAddress{0x02, 0, 0, 0, 0, 0x11};
        EXPECT_EQ(HasValidAddress(entry), row.validAddress);
    }
}

}  // namespace
}  // namespace rousebeam::net
