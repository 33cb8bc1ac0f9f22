// What a watched unicast wake did: left when the kernel held a link address for the next hop,
// dropped when its resolution failed after the send.
#include <gtest/gtest.h>
#include <linux/neighbour.h>

#include "net/WakeReport.h"

namespace rousebeam::net {
namespace {

TEST(DeliveryKindOfTest, FromTheNextHopsEntry) {
    auto entry = [](std::uint16_t state, bool withMac) {
        Neighbour neighbour;
        neighbour.state = state;
        if (withMac) {
            neighbour.mac = MacAddress{0x02, 0, 0, 0, 0, 0x11};
        }
        return std::optional<Neighbour>(neighbour);
    };
    const struct {
        const char* name;
        std::optional<Neighbour> entry;
        bool failed;
        Delivery::Kind kind;
    } rows[] = {
        {"reachable", entry(NUD_REACHABLE, true), false, Delivery::Kind::kLeft},
        {"stale is used at once", entry(NUD_STALE, true), false, Delivery::Kind::kLeft},
        {"resolving", entry(NUD_INCOMPLETE, false), false, Delivery::Kind::kUndecided},
        {"failed after the send", entry(NUD_FAILED, false), true, Delivery::Kind::kDropped},
        {"removed after the send", std::nullopt, true, Delivery::Kind::kDropped},
        {"no entry yet", std::nullopt, false, Delivery::Kind::kUndecided},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DeliveryKindOf(row.entry, row.failed), row.kind);
    }
}

}  // namespace
}  // namespace rousebeam::net
