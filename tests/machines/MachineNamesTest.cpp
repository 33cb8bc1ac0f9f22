/*
 * Tests that SameMachineName, MachineNameKey and MachineNameHash agree on which names are one
 * machine. Names compare by their shown form, so a UTF-8 and a code page 1252 spelling of one text
 * match, and case folds only for A to Z.
 */
#include <gtest/gtest.h>

#include <string>

#include "machines/MachineNames.h"

namespace rousebeam {
namespace {

struct SameNameCase {
    const char* name;
    std::string a;
    std::string b;
    bool same;
};

class SameNameTest : public testing::TestWithParam<SameNameCase> {};

TEST_P(SameNameTest, ComparesShownFormsWithAToZFolded) {
    const SameNameCase& c = GetParam();
    EXPECT_EQ(SameMachineName(c.a, c.b), c.same);
    // Each case is checked in both orders, so the comparison must be symmetric.
    EXPECT_EQ(SameMachineName(c.b, c.a), c.same);
    EXPECT_EQ(MachineNameKey(c.a) == MachineNameKey(c.b), c.same);
    // Only equal names must share a hash; different names may collide, so no inequality is
    // checked.
    if (c.same) {
        EXPECT_EQ(MachineNameHash(c.a), MachineNameHash(c.b));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameNameTest,
    testing::Values(SameNameCase{"Equal", "pc1", "pc1", true},
                    SameNameCase{"AsciiCase", "PC1", "pc1", true},
                    SameNameCase{"Different", "pc1", "pc2", false},
                    SameNameCase{"Empty", "", "", true},
                    SameNameCase{"Utf8AgainstCp1252", "B\xC3\xBCro", "B\xFCro", true},
                    SameNameCase{"Utf8AgainstCp1252OtherCase", "b\xC3\xBCRO", "B\xFCro", true},
                    SameNameCase{"BothCp1252", "B\xFCRO", "b\xFCro", true},
                    // Only A to Z fold: Ü and ü are different names, in any encoding.
                    SameNameCase{"NonAsciiNotFolded", "B\xC3\x9Cro", "B\xFCro", false},
                    SameNameCase{"PrefixOnly", "B\xC3\xBC", "B\xFCro", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rousebeam
