// Addresses and networks as the network commands read and write them, from tables.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <optional>
#include <string>

#include "net/InetAddress.h"

namespace rousebeam::net {
namespace {

// Each row pairs an input with the text AddressText gives back, or nullptr when
// ParseNumericAddress must refuse it. The rows show that surrounding spaces are dropped and that
// "010" in a dotted address reads as decimal 10. A numeric zone "%1" comes back by interface name
// as "%lo". Refused inputs are an unknown interface, an empty zone, a three-part dotted address, a
// hex part, a host name, a doubled "::", brackets and the empty string.
TEST(ParseNumericAddressTest, ReadsIpv4AndIpv6AndNothingElse) {
    const struct {
        const char* text;
        const char* shown;  // nullptr: not an address
    } rows[] = {
        {"192.0.2.9", "192.0.2.9"},
        {" 192.0.2.010 ", "192.0.2.10"},  // as the wake reads a dotted address
        {"2001:db8::5", "2001:db8::5"},
        {"ff02::1", "ff02::1"},
        {"::1", "::1"},
        {"fe80::1%lo", "fe80::1%lo"},
        {"fe80::1%1", "fe80::1%lo"},
        {"fe80::1%no-such-interface", nullptr},
        {"fe80::1%", nullptr},
        {"192.0.2", nullptr},
        {"0x0a.1.2.3", nullptr},
        {"nas.home.arpa", nullptr},
        {"2001:db8::5::1", nullptr},
        {"[2001:db8::5]", nullptr},
        {"", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<InetAddress> address = ParseNumericAddress(row.text);
        // ASSERT rather than EXPECT, so a row parsed when it should be refused, or refused when it
        // should parse, ends the whole test.
        ASSERT_EQ(address.has_value(), row.shown != nullptr);
        if (address) {
            EXPECT_EQ(AddressText(*address), row.shown);
        }
    }
}

TEST(NetworkTest, NetworkBroadcastAndMembership) {
    const struct {
        const char* address;
        unsigned prefixLength;
        const char* network;
        const char* broadcast;
    } rows[] = {
        {"192.0.2.77", 24, "192.0.2.0", "192.0.2.255"},
        {"192.0.2.77", 25, "192.0.2.0", "192.0.2.127"},
        {"192.0.2.200", 26, "192.0.2.192", "192.0.2.255"},
        {"10.1.2.3", 8, "10.0.0.0", "10.255.255.255"},
        {"198.18.7.1", 15, "198.18.0.0", "198.19.255.255"},
        {"192.0.2.9", 32, "192.0.2.9", "192.0.2.9"},
        {"192.0.2.9", 0, "0.0.0.0", "255.255.255.255"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.address) + "/" + std::to_string(row.prefixLength));
        const InetAddress address = *ParseNumericAddress(row.address);
        EXPECT_EQ(AddressText(NetworkOf(address, row.prefixLength)), row.network);
        EXPECT_EQ(AddressText(DirectedBroadcast(address, row.prefixLength)), row.broadcast);
        // The broadcast is the highest address of the range, so this checks that OnNetwork
        // includes the top end, /0 and /32 among them.
        EXPECT_TRUE(OnNetwork(*ParseNumericAddress(row.broadcast), address, row.prefixLength));
    }
    // Only the third octet differs, which a /24 prefix compares.
    EXPECT_FALSE(
        OnNetwork(*ParseNumericAddress("192.0.3.1"), *ParseNumericAddress("192.0.2.1"), 24));
    // For IPv6 a /64 compares the first four groups, and 2001:db8:1 against 2001:db8:2 differ in
    // the third of them.
    EXPECT_TRUE(OnNetwork(*ParseNumericAddress("2001:db8:1::11"),
                          *ParseNumericAddress("2001:db8:1::1"), 64));
    EXPECT_FALSE(OnNetwork(*ParseNumericAddress("2001:db8:2::11"),
                           *ParseNumericAddress("2001:db8:1::1"), 64));
}

TEST(ParseIpv4NetworkTest, TakesAddressSlashLength) {
    const struct {
        const char* text;
        const char* network;  // nullptr: refused
    } rows[] = {
        {"192.0.2.0/24", "192.0.2.0/24"},
        {"192.0.2.77/24", "192.0.2.0/24"},
        {"192.0.2.128/25", "192.0.2.128/25"},
        {"192.0.2.0/33", nullptr},
        {"192.0.2.0/", nullptr},
        {"192.0.2.0", nullptr},
        {"192.0.2.0/+8", nullptr},
        {"192.0.2/24", nullptr},
        {"2001:db8::/64", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<Ipv4Network> network = ParseIpv4Network(row.text);
        ASSERT_EQ(network.has_value(), row.network != nullptr);
        if (network) {
            EXPECT_EQ(NetworkText(*network), row.network);
        }
    }
}

// fe80::/10 fixes the first ten bits as 1111111010, so it spans fe80 through febf, while fec0
// differs in those bits. An IPv4 address is never link-local here.
TEST(IsLinkLocalTest, OnlyFe80Slash10) {
    EXPECT_TRUE(IsLinkLocal(*ParseNumericAddress("fe80::1")));
    EXPECT_TRUE(IsLinkLocal(*ParseNumericAddress("febf::1")));
    EXPECT_FALSE(IsLinkLocal(*ParseNumericAddress("fec0::1")));
    EXPECT_FALSE(IsLinkLocal(*ParseNumericAddress("2001:db8::1")));
    EXPECT_FALSE(IsLinkLocal(*ParseNumericAddress("192.0.2.1")));
}

}  // namespace
}  // namespace rousebeam::net
