/*
 * Tests how list bytes turn into shown text and back. ShownText leaves valid UTF-8 as it is and
 * reads any other text as code page 1252, always giving UTF-8. StoredText gives back the original
 * bytes when the shown text is unchanged, and the typed UTF-8 otherwise. ForCodePage1252List
 * writes a typed text as code page 1252 only when every character has a code there and the bytes
 * would not read back as UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "machines/ListEncoding.h"

namespace rousebeam {
namespace {

// One stored byte string and the UTF-8 text ShownText must make of it; name becomes the test's
// suffix through the lambda at the end of the instantiation.
struct ShownCase {
    const char* name;
    std::string stored;
    std::string shown;
};

class ShownTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTest, ShowsUtf8AsItIsAndAnythingElseAsCodePage1252) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(ShownText(c.stored), c.shown);
    // Even bytes that fail UTF-8 checking must come out as valid UTF-8.
    EXPECT_TRUE(IsUtf8(ShownText(c.stored)));
    // Shown unchanged, a text goes back as the bytes it came from.
    EXPECT_EQ(StoredText(c.shown, c.stored), c.stored);
}

// Truncated, overlong, surrogate and beyond-Unicode sequences all fail UTF-8 checking, so each
// such text is widened byte by byte as code page 1252; bytes unassigned in that code page come out
// as C1 controls.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTest,
    testing::Values(
        ShownCase{"Empty", "", ""}, ShownCase{"Ascii", "Office PC", "Office PC"},
        ShownCase{"Utf8", "B\xC3\xBCro", "B\xC3\xBCro"},
        ShownCase{"Utf8FourBytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        ShownCase{"Cp1252Latin", "B\xFCro", "B\xC3\xBCro"},
        ShownCase{"Cp1252Euro", "\x80", "\xE2\x82\xAC"},
        ShownCase{"Cp1252HighRange", "\x8A\x9F\xFF", "\xC5\xA0\xC5\xB8\xC3\xBF"},
        ShownCase{"Cp1252UnassignedAsC1", "\x81\x8D\x8F\x90\x9D",
                  "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        // One byte that is not UTF-8 makes the whole text code page 1252.
        ShownCase{"MixedIsCp1252", "\xC3\xBC\xFC", "\xC3\x83\xC2\xBC\xC3\xBC"},
        ShownCase{"TruncatedUtf8", "a\xC3", "a\xC3\x83"},
        ShownCase{"OverlongUtf8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        ShownCase{"Utf16SurrogateInUtf8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        ShownCase{"BeyondUnicode", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"}),
    [](const auto& info) { return info.param.name; });

// StoredText compares the shown text exactly with what the original would show, so any change, or
// an empty original, gives the typed UTF-8.
TEST(StoredTest, AnEditedOrNewTextGoesBackAsUtf8) {
    EXPECT_EQ(StoredText("B\xC3\xBCro 2", "B\xFCro"), "B\xC3\xBCro 2");
    EXPECT_EQ(StoredText("b\xC3\xBCro", "B\xFCro"), "b\xC3\xBCro");  // case counts here
    EXPECT_EQ(StoredText("new", ""), "new");
}

// A UTF-8 text as typed and the bytes ForCodePage1252List must write for a list kept in code page
// 1252.
struct Cp1252Case {
    const char* name;
    std::string typed;
    std::string written;
};

class ForCodePage1252ListTest : public testing::TestWithParam<Cp1252Case> {};

TEST_P(ForCodePage1252ListTest, WritesWhatShowsAsTyped) {
    const Cp1252Case& c = GetParam();
    EXPECT_EQ(ForCodePage1252List(c.typed), c.written);
    // The round trip holds only for UTF-8 input: the StoredBytes case passes code page bytes,
    // which come back unchanged but would show converted.
    if (IsUtf8(c.typed)) {
        EXPECT_EQ(ShownText(c.written), c.typed);
    }
}

// NotValidUtf8Once converts because its result fails UTF-8 checking; the WouldReadAsUtf8 cases
// stay UTF-8 because their converted bytes would pass it and show differently.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForCodePage1252ListTest,
    testing::Values(Cp1252Case{"Empty", "", ""}, Cp1252Case{"Ascii", "Office PC", "Office PC"},
                    Cp1252Case{"Latin", "Z\xC3\xBCrich Caf\xC3\xA9", "Z\xFCrich Caf\xE9"},
                    Cp1252Case{"HighRange", "\xE2\x82\xAC \xC5\xA0\xC5\xB8\xE2\x84\xA2",
                               "\x80 \x8A\x9F\x99"},
                    Cp1252Case{"UnassignedAsC1", "\xC2\x81\xC2\x9D", "\x81\x9D"},
                    Cp1252Case{"UpperHalf", "\xC2\xA0\xC3\xBF", "\xA0\xFF"},
                    // Whole texts only: one character without a code keeps the text in UTF-8.
                    Cp1252Case{"OutsideCodePage", "\xCE\xA9mega", "\xCE\xA9mega"},
                    Cp1252Case{"PartlyOutside", "Z\xC3\xBCrich \xCE\xA9", "Z\xC3\xBCrich \xCE\xA9"},
                    Cp1252Case{"C1WithoutCode", "\xC2\x80", "\xC2\x80"},
                    Cp1252Case{"Emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    // Code page 1252 bytes that are valid UTF-8 would show as "\xC3\xA9".
                    Cp1252Case{"WouldReadAsUtf8", "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
                    Cp1252Case{"WouldReadAsUtf8FourBytes", "\xC3\xB0\xC5\xB8\xCB\x9C\xE2\x82\xAC",
                               "\xC3\xB0\xC5\xB8\xCB\x9C\xE2\x82\xAC"},
                    Cp1252Case{"NotValidUtf8Once", "\xC3\x83\xC2\xA9\xC3\xA9", "\xC3\xA9\xE9"},
                    // Bytes that are not UTF-8 were read from the list and go back as they are.
                    Cp1252Case{"StoredBytes", "B\xFCro", "B\xFCro"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rousebeam
