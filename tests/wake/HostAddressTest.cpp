/*
 * Checks how host text becomes an address for the wake. ParseDottedAddress accepts only four
 * dot-separated decimal numbers from 0 to 255. ResolveHost answers localhost in any case itself,
 * and turns other numeric shorthand or an embedded NUL into the host-not-found socket error. Each
 * table case carries a name that gtest uses as the test's suffix.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TableRows.h"
#include "wake/HostAddress.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

struct DottedCase {
    const char* name;
    std::string_view text;
    std::optional<Ipv4Address> address;
};

class ParseDottedAddressTest : public testing::TestWithParam<DottedCase> {};

// Blanks and control characters around pieces are trimmed and one trailing dot is allowed, while
// hex, signs, empty pieces and blanks inside a number give nullopt.
TEST_P(ParseDottedAddressTest, AcceptsOnlyFourDecimalNumbers) {
    EXPECT_EQ(ParseDottedAddress(GetParam().text), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDottedAddressTest,
    testing::Values(
        DottedCase{"Plain", "192.168.1.255", Ipv4Address{192, 168, 1, 255}},
        DottedCase{"LeadingZerosAreDecimal", "192.168.001.010", Ipv4Address{192, 168, 1, 10}},
        DottedCase{"BlanksAroundNumbers", " 192 . 168 .1. 255 ", Ipv4Address{192, 168, 1, 255}},
        DottedCase{"ControlCharactersTrimmed", "\t10.0.0.1\n", Ipv4Address{10, 0, 0, 1}},
        DottedCase{"OneTrailingDot", "10.0.0.255.", Ipv4Address{10, 0, 0, 255}},
        DottedCase{"ManyLeadingZeros", "0000000127.0.0.1", Ipv4Address{127, 0, 0, 1}},
        DottedCase{"ThreePieces", "192.168.1", std::nullopt},
        DottedCase{"FivePieces", "1.2.3.4.5", std::nullopt},
        DottedCase{"TwoTrailingDots", "10.0.0.255..", std::nullopt},
        DottedCase{"Above255", "192.168.1.256", std::nullopt},
        DottedCase{"HexPrefix", "0x0a.1.2.3", std::nullopt},
        DottedCase{"Sign", "+1.2.3.4", std::nullopt},
        DottedCase{"EmptyPiece", "1..3.4", std::nullopt},
        DottedCase{"BlankInsideNumber", "1 0.0.0.1", std::nullopt},
        DottedCase{"Empty", "", std::nullopt}, DottedCase{"Name", "office-pc", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(ResolveHostTest, LocalhostInAnyCaseNeedsNoLookup) {
    for (std::string_view text : {"localhost", "LocalHost", "LOCALHOST"}) {
        EXPECT_EQ(ResolveHost(text), (Ipv4Address{127, 0, 0, 1})) << text;
    }
}

// glibc's resolver would take these as numbers for other addresses; they must
// fail like an unknown name, without any lookup reaching a resolver.
TEST(ResolveHostTest, NumericFormsThatAreNotDottedAreHostsNotFound) {
    // Three pieces, hex, two pieces and a lone decimal number are each rejected here instead of
    // being read as an address.
    for (std::string_view text : {"192.168.1", "0x0a.1.2.3", "127.1", "2130706433"}) {
        try {
            ResolveHost(text);
            ADD_FAILURE() << "resolved " << text;
        } catch (const EIdSocketError& error) {
            // Every form must give the same code and message as an unknown name.
            EXPECT_EQ(error.Code(), 11001) << text;
            EXPECT_EQ(error.Message(), "Socket Error # 11001\r\nHost not found.") << text;
        }
    }
}

TEST(ResolveHostTest, EmbeddedNulIsHostNotFound) {
    // The length 14 keeps the NUL and what follows inside the view, so the text is not just
    // localhost.
    EXPECT_THROW(ResolveHost(std::string_view("localhost\0evil", 14)), EIdSocketError);
}

}  // namespace
}  // namespace rousebeam
