/*
 * Tests the steps that turn the MAC text a user sees into six bytes. OneBytePerCharacter maps each
 * UTF-8 character to one byte, RemoveMacSeparators drops separators, and DecodeMacText reads the
 * first twelve characters as hex pairs. MacTextToSend is checked as the first two steps in a row,
 * IsStrictMacNotation as a stricter judge of notation, and MacNotation as the way from bytes back
 * to text.
 */
#include <gtest/gtest.h>

#include "TableRows.h"
#include "wake/MacText.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

struct HexCase {
    const char* name;
    std::string_view text;
    std::uint32_t value;
};

class HexToValueTest : public testing::TestWithParam<HexCase> {};

// Up to eight characters are read; any character that is not a hex digit, bytes above 0x7F
// included, counts as digit 0, and nine or more characters give 0. For example "1g" is 1 then 0,
// so 0x10.
TEST_P(HexToValueTest, SpellsTheNumber) {
    EXPECT_EQ(HexToValue(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexToValueTest,
    testing::Values(HexCase{"Empty", "", 0}, HexCase{"EightFs", "FFFFFFFF", 0xFFFFFFFF},
                    HexCase{"NineCharactersGiveZero", "123456789", 0},
                    HexCase{"LetterAfterFIsZeroLow", "1g", 0x10},
                    HexCase{"LetterAfterFIsZeroHigh", "g1", 0x01},
                    HexCase{"SmallLetters", "ff", 255}, HexCase{"MixedCase", "aBcDeF", 0xABCDEF},
                    HexCase{"HighByteIsZero", "\xC3\xA9", 0}, HexCase{"Colon", "1:", 0x10}),
    [](const auto& info) { return info.param.name; });

struct MacCase {
    const char* name;
    std::string_view macText;
    MacBytes bytes;
};

class DecodeMacTextTest : public testing::TestWithParam<MacCase> {};

// The Wake action removes separators before decoding; the pair is tested as one.
TEST_P(DecodeMacTextTest, DecodesAfterSeparatorRemoval) {
    // After separators go, the first twelve characters give the six bytes; extra characters are
    // ignored and non-hex ones count as 0, so "0GG1" gives 00 then 01.
    EXPECT_EQ(DecodeMacText(RemoveMacSeparators(GetParam().macText)), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Notations, DecodeMacTextTest,
    testing::Values(
        MacCase{"Hyphens", "00-1A-2b-3C-4d-5E", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
        MacCase{"Plain", "001122334455", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        MacCase{"Colons", "00:11:22:33:44:55", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        MacCase{"Blanks", "00 11 22 33 44 55", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        MacCase{"Dots", "0011.2233.4455", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        MacCase{
            "HyphensAnywhere", "-0-0-1-1-2-2-3-3-4-4-5-5-", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        MacCase{"TooLongIsCut", "00112233445566778899", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        MacCase{"NonHexCountsAsZero", "0GG1zz334455", {0x00, 0x01, 0x00, 0x33, 0x44, 0x55}},
        MacCase{"NonLatin1AsQuestionMarks", "??1122334455", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}}),
    [](const auto& info) { return info.param.name; });

// Fewer than twelve characters left after removal throws ERangeError with this message and class
// name, even when separators made the input look long enough.
TEST(DecodeMacTextTest, FewerThanTwelveCharactersIsARangeError) {
    for (std::string_view text : {"", "00112233445", "-----", "00:11:22:33:44"}) {
        try {
            DecodeMacText(RemoveMacSeparators(text));
            ADD_FAILURE() << "no error for \"" << text << '"';
        } catch (const ERangeError& error) {
            EXPECT_EQ(error.Message(), "Range check error");
            EXPECT_STREQ(error.ClassName(), "ERangeError");
        }
    }
}

// Each UTF-8 character becomes one byte: its own code when it fits in one byte, otherwise '?';
// each byte that is not valid UTF-8 also becomes '?'.
TEST(OneBytePerCharacterTest, CountsCharactersNotBytes) {
    EXPECT_EQ(OneBytePerCharacter("00-1A"), "00-1A");
    EXPECT_EQ(OneBytePerCharacter("\xC3\xBC"
                                  "0"),
              "\xFC"
              "0");  // Latin-1 keeps its code
    EXPECT_EQ(OneBytePerCharacter("\xE2\x82\xAC"
                                  "1"),
              "?1");  // beyond Latin-1
    EXPECT_EQ(OneBytePerCharacter("\xF0\x9F\x98\x80"
                                  "2"),
              "?2");  // beyond the BMP
    EXPECT_EQ(OneBytePerCharacter("\xFC\xC3"
                                  "3"),
              "??3");  // not UTF-8
    // The leading three-byte character counts as one, so it becomes a single '?' that decodes as
    // 0, giving 00 from "?0"; the surplus digit is cut.
    EXPECT_EQ(DecodeMacText(RemoveMacSeparators(OneBytePerCharacter("\xE2\x82\xAC"
                                                                    "0112233445566"))),
              (MacBytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}));
}

TEST(RemoveMacSeparatorsTest, KeepsEverythingButSeparators) {
    // Hyphen, colon, dot and blank are separators; tab and underscore stay and later decode as 0
    // digits.
    EXPECT_EQ(RemoveMacSeparators("a-B:c.d e\tF_"), "aBcde\tF_");
}

// What the window and the command hand to the wake for the text the user sees.
TEST(MacTextToSendTest, OneBytePerCharacterThenNoSeparators) {
    // Separators of every kind may be mixed here, unlike in the strict check.
    EXPECT_EQ(MacTextToSend("00-1A:2b.3C 4d5E"), "001A2b3C4d5E");
    EXPECT_EQ(MacTextToSend("\xC3\xBC"
                            "0-11"),
              "\xFC"
              "011");
    // The three-byte character becomes one '?', and the hyphen is dropped.
    EXPECT_EQ(MacTextToSend("\xE2\x82\xAC-1"), "?1");
}

struct NotationCase {
    const char* name;
    std::string_view text;
    bool strict;
};

class StrictMacNotationTest : public testing::TestWithParam<NotationCase> {};

TEST_P(StrictMacNotationTest, SixHexPairsInOneNotation) {
    // Strict means six hex pairs all split by the same hyphen, colon, dot or blank, three groups
    // of four joined by dots, or twelve digits with no separator; tabs, underscores, mixed or
    // shifted separators and any other digit count are rejected.
    EXPECT_EQ(IsStrictMacNotation(GetParam().text), GetParam().strict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrictMacNotationTest,
    testing::Values(NotationCase{"Hyphens", "00-1A-2B-3C-4D-5E", true},
                    NotationCase{"Colons", "00:1a:2b:3c:4d:5e", true},
                    NotationCase{"DotsBetweenPairs", "00.1A.2B.3C.4D.5E", true},
                    NotationCase{"Blanks", "00 1A 2B 3C 4D 5E", true},
                    NotationCase{"GroupsOfFour", "001A.2B3C.4D5E", true},
                    NotationCase{"NoSeparators", "001A2B3C4D5E", true},
                    NotationCase{"LettersBeyondF", "zz:zz:zz:zz:zz:zz", false},
                    NotationCase{"Underscores", "00_1A_2B_3C_4D_5E", false},
                    NotationCase{"SeventhPair", "00:1A:2B:3C:4D:5E:6F", false},
                    NotationCase{"FivePairs", "00:1A:2B:3C:4D", false},
                    NotationCase{"MixedSeparators", "00-1A:2B-3C:4D-5E", false},
                    NotationCase{"GroupsOfFourWithHyphens", "001A-2B3C-4D5E", false},
                    NotationCase{"ElevenDigits", "001A2B3C4D5", false},
                    NotationCase{"ThirteenDigits", "001A2B3C4D5E6", false},
                    NotationCase{"SeparatorFirst", ":001A:2B:3C:4D:5E", false},
                    NotationCase{"ShiftedSeparators", "0:01A:2B:3C:4D:5E", false},
                    NotationCase{"Tabs", "00\t1A\t2B\t3C\t4D\t5E", false},
                    NotationCase{"LetterBeyondAscii", "00-11-22-33-44-5\xC3\xA9", false},
                    NotationCase{"Empty", "", false}),
    [](const auto& info) { return info.param.name; });

// Hyphens and upper-case letters are the default; the separator and the letter case can each be
// chosen.
TEST(MacNotationTest, TheWindowsAndTheCommandsNotations) {
    const MacBytes mac{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    EXPECT_EQ(MacNotation(mac), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(MacNotation({0xff, 0xff, 0xff, 0xff, 0xff, 0xff}), "FF-FF-FF-FF-FF-FF");
    EXPECT_EQ(MacNotation(mac, ':'), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(MacNotation(mac, ':', HexLetters::kLower), "00:1a:2b:3c:4d:5e");
}

}  // namespace
}  // namespace rousebeam
