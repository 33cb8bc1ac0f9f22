/*
 * Tests the text functions that read and rewrite a machine list kept as INI-style text:
 * ListSections, ReadEntry, HasSection, ReadSection, WriteEntry, RemoveSection and CutToReadLimit.
 * Most suites are parameterized: a table of cases feeds text straight to one function and compares
 * the whole result. The round-trip suites chain the functions: WriteEntry, then reads back through
 * ReadEntry, HasSection, ListSections and ReadSection, then RemoveSection, which must return the
 * starting text byte for byte. The refusal suite expects WriteEntry to throw EIniFormatException
 * with an exact message for input that would add or split lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniSyntax.h"
#include "machines/MachineEdits.h"
#include "machines/SectionReaders.h"

namespace rousebeam {
namespace {

using Names = std::vector<std::string>;

// kOffice spells its MAC with hyphens and kLab without. Expected texts below are built as kOffice
// + kLab, so kTwoMachines must keep this order.
const std::string kOffice = "[office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n";
const std::string kLab = "[lab]\nMAC=001A2B3C4D5F\nSubnet=10.0.0.255\n";
const std::string kTwoMachines = kOffice + kLab;

// name becomes the gtest parameter name through the lambda at the end of each instantiation, so it
// must be a valid identifier and unique within its suite.
struct ListCase {
    const char* name;
    std::string text;
    Names sections;
};

class ListSectionsTest : public testing::TestWithParam<ListCase> {};

// Compares whole vectors, so both the order of the names and the absence of repeats are checked.
TEST_P(ListSectionsTest, ListsInFileOrder) {
    EXPECT_EQ(ListSections(GetParam().text), GetParam().sections);
}

// Per the table, ListSections trims blanks around a header, keeps inner brackets and the first
// spelling of names that differ only in ASCII case, and skips comment, junk and unclosed-bracket
// lines. It accepts LF, CRLF and lone CR line ends, a leading byte order mark and a missing final
// line end, and treats the UTF-8 and code page 1252 spellings of a name as one repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListSectionsTest,
    testing::Values(
        ListCase{"Empty", "", {}}, ListCase{"FileOrder", kTwoMachines, {"office", "lab"}},
        ListCase{"NotSorted", "[b]\n[a]\n[c]\n", {"b", "a", "c"}},
        ListCase{"HeaderOnly", "[lone]\n", {"lone"}}, ListCase{"EmptyName", "[]\nMAC=1\n", {""}},
        ListCase{"RepeatedOnceFirstSpelling", "[PC1]\n[x]\n[pc1]\n", {"PC1", "x"}},
        ListCase{"BlanksAroundHeader", "  [ pc ]  \n\t[q]\n", {"pc", "q"}},
        ListCase{"BracketInName", "[a]b]\n", {"a]b"}},
        ListCase{"QuotedName", "[\" a \"]\n", {" a "}},
        // Windows keeps the quotes of a header; only quotes around blanks are the store's own.
        ListCase{"QuotesKeptAsWindowsKeepsThem",
                 "[\"nas\"]\n[iMac 27\"]\n[\"]\n[\"\"]\n[ \"x\" ]\n",
                 {"\"nas\"", "iMac 27\"", "\"", "\"\"", "\"x\""}},
        ListCase{"QuotesAroundQuotedBlanks", "[\"\" a \"\"]\n[\"\"b \"]\n", {"\" a \"", "\"b "}},
        ListCase{"CommentsAndJunkIgnored", ";[x]\n#[y]\nfoo\nk=[z]\n[real]\n", {"real"}},
        ListCase{"OpenBracketWithoutCloseIgnored", "[broken\n[ok]\n", {"ok"}},
        ListCase{"CrLf", "[a]\r\nk=v\r\n[b]\r\n", {"a", "b"}},
        ListCase{"ByteOrderMark", "\xEF\xBB\xBF[a]\n", {"a"}},
        ListCase{"NoFinalLineEnd", "[a]\nk=v\n[b]", {"a", "b"}},
        ListCase{"Utf8Name", "[B\xC3\xBCro]\n", {"B\xC3\xBCro"}},
        ListCase{"CrOnly", "[a]\rk=v\r[b]\r", {"a", "b"}},
        ListCase{"MixedLineEnds", "[a]\r\n[b]\r[c]\n[d]", {"a", "b", "c", "d"}},
        ListCase{"BracketAfterLoneCrInValue", "[a]\rk=[x\r[b]\r", {"a", "b"}},
        // The same machine saved by both builds shows once, as its first spelling.
        ListCase{"RepeatAcrossEncodings",
                 "[B\xFCro]\n[B\xC3\xBCro]\n[b\xFCRO]\n[x]\n",
                 {"B\xFCro", "x"}}),
    [](const auto& info) { return info.param.name; });

// The listing has no size limit: a list far past 16 KiB gives back every section.
TEST(ListSectionsLimitTest, ListsEverySectionOfALargeFile) {
    // Each section adds a 35 to 38 byte header plus a 22 byte MAC line, so 3000 sections make
    // roughly 170,000 bytes, well past 16 KiB.
    std::string text;
    Names expected;
    for (int i = 0; i < 3000; ++i) {
        std::string name = "machine-with-a-fairly-long-name-" + std::to_string(i);
        text += "[" + name + "]\nMAC=00-00-00-00-00-00\n";
        expected.push_back(name);
    }
    EXPECT_EQ(ListSections(text), expected);
}

// Enough names for the bucketed repeat search, with repeats in other letter cases spread
// through the file; compared with a plain quadratic search.
TEST(ListSectionsLimitTest, DropsRepeatsOfALargeFile) {
    // '@', '[', '`' and '{' sit just outside the ASCII letter ranges, so a fold that uses loose
    // range checks would wrongly treat them as letters. The last bytes are non-ASCII and must not
    // be folded.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz@[`{\xC3\xA9\xC3\x89";
    std::vector<std::string> headers;
    for (int i = 0; i < 2000; ++i) {
        // The name is a suffix of letters starting at offset (i % 1500) % 34, followed by i %
        // 1500. Each i from 1500 to 1999 therefore rebuilds the name made for i - 1500. Example: i
        // = 1501 and i = 1 both give the letters from "b" on, followed by "1".
        std::string name = letters.substr(static_cast<std::size_t>(i % 1500) % letters.size()) +
                           std::to_string(i % 1500);
        // Every third name has only its ASCII letters upper-cased; all other bytes stay as they
        // are.
        if (i % 3 == 0) {
            for (char& c : name) {
                c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            }
        }
        headers.push_back(name);
    }
    // Lowers ASCII A to Z only, matching the reader's rule that non-ASCII bytes are not
    // case-folded (see the NonAsciiNotFolded read case).
    auto fold = [](std::string s) {
        for (char& c : s) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return s;
    };
    std::string text;
    Names expected;
    for (const std::string& name : headers) {
        text += "[" + name + "]\nMAC=1\n";
        // A plain quadratic reference: a name is kept only if no earlier kept name folds to the
        // same text. This yields the first spelling of each name, in file order.
        bool seen = false;
        for (const std::string& kept : expected) {
            seen = seen || fold(kept) == fold(name);
        }
        if (!seen) {
            expected.push_back(name);
        }
    }
    // Makes sure the generated file really contains repeats; otherwise the comparison would not
    // test dropping. Here 2000 headers carry 1500 distinct names.
    ASSERT_LT(expected.size(), headers.size());
    EXPECT_EQ(ListSections(text), expected);
}

// A value of nullopt means ReadEntry must find no entry at all. This differs from an empty value,
// which the EmptyValue case reads as "".
struct ReadCase {
    const char* name;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

class ReadEntryTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadEntryTest, ReadsTolerantly) {
    const ReadCase& c = GetParam();
    // ReadEntry returns a view into c.text. It is copied into a std::string so that both sides of
    // EXPECT_EQ have the same optional type.
    std::optional<std::string_view> value = ReadEntry(c.text, c.section, c.key);
    EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, c.value);
}

// Section and key names match regardless of ASCII case, and the first repeat of either wins. The
// value is trimmed, and one matching pair of outer quotes, single or double, is stripped. Lines
// before the first header and lines of later sections are never read. A section spelled in code
// page 1252 is found by its UTF-8 name, and the reverse also holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEntryTest,
    testing::Values(
        ReadCase{"Plain", kTwoMachines, "lab", "Subnet", "10.0.0.255"},
        ReadCase{"HyphensKept", kTwoMachines, "office", "MAC", "00-1A-2B-3C-4D-5E"},
        ReadCase{"SectionOtherCase", kTwoMachines, "LAB", "MAC", "001A2B3C4D5F"},
        ReadCase{"LowerCaseKeyByHand", "[pc]\nmac=11\nsubnet=s\n", "pc", "MAC", "11"},
        ReadCase{"MissingSection", kTwoMachines, "den", "MAC", std::nullopt},
        ReadCase{"MissingKey", kTwoMachines, "lab", "Other", std::nullopt},
        ReadCase{"KeyOfNextSectionNotRead", "[a]\n[b]\nMAC=1\n", "a", "MAC", std::nullopt},
        ReadCase{"BlanksAroundEquals", "[a]\n  MAC \t=  1 2  \n", "a", "MAC", "1 2"},
        ReadCase{"QuotesStripped", "[a]\nMAC=\" x \"\n", "a", "MAC", " x "},
        ReadCase{"OneQuoteKept", "[a]\nMAC=\"x\n", "a", "MAC", "\"x"},
        ReadCase{"EmptyValue", "[a]\nMAC=\n", "a", "MAC", ""},
        ReadCase{"EqualsInValue", "[a]\nMAC=a=b\n", "a", "MAC", "a=b"},
        ReadCase{"CrLf", "[a]\r\nMAC=1\r\n", "a", "MAC", "1"},
        ReadCase{"NoFinalLineEnd", "[a]\nMAC=1", "a", "MAC", "1"},
        ReadCase{"CommentsBetween", "[a]\n; MAC=no\n\n# x\nMAC=yes\n", "a", "MAC", "yes"},
        ReadCase{"LinesBeforeFirstHeader", "MAC=stray\n[a]\nMAC=1\n", "a", "MAC", "1"},
        ReadCase{"FirstRepeatedKeyCounts", "[a]\nMAC=1\nmac=2\n", "a", "MAC", "1"},
        ReadCase{"FirstRepeatedSectionCounts", "[a]\nMAC=1\n[A]\nMAC=2\n", "a", "MAC", "1"},
        ReadCase{"EmptySectionName", "[x]\nMAC=1\n[]\nMAC=2\n", "", "MAC", "2"},
        ReadCase{"NonAsciiNotFolded", "[\xC3\x89]\nMAC=1\n", "\xC3\xA9", "MAC", std::nullopt},
        ReadCase{"SingleQuotesStripped", "[a]\nMAC='00-11'\n", "a", "MAC", "00-11"},
        ReadCase{"OneSingleQuoteKept", "[a]\nMAC='x\n", "a", "MAC", "'x"},
        ReadCase{"UnlikeQuotesKept", "[a]\nMAC='x\"\n", "a", "MAC", "'x\""},
        ReadCase{"CrOnly", "[a]\rMAC=1\rSubnet=2\r[b]\rSubnet=3\r", "a", "Subnet", "2"},
        ReadCase{"Cp1252SectionByUtf8Name", "[x]\nMAC=0\n[B\xFCro]\r\nMAC=1\r\n", "b\xC3\xBCro",
                 "MAC", "1"},
        ReadCase{"Cp1252SectionByItsBytes", "[B\xFCro]\nMAC=1\n", "B\xFCro", "MAC", "1"},
        ReadCase{"Utf8SectionByCp1252Name", "[B\xC3\xBCro]\nMAC=1\n", "B\xFCro", "MAC", "1"}),
    [](const auto& info) { return info.param.name; });

// has is the expected HasSection result for section within text.
struct HasCase {
    const char* name;
    std::string text;
    std::string section;
    bool has;
};

class HasSectionTest : public testing::TestWithParam<HasCase> {};

// HasSection needs at least one entry line under the header. A bare header, or one followed only
// by a comment, counts as absent.
TEST_P(HasSectionTest, NeedsAnEntry) {
    EXPECT_EQ(HasSection(GetParam().text, GetParam().section), GetParam().has);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HasSectionTest,
    testing::Values(HasCase{"WithEntries", kTwoMachines, "office", true},
                    HasCase{"OtherCase", kTwoMachines, "OFFICE", true},
                    HasCase{"Missing", kTwoMachines, "den", false},
                    HasCase{"HeaderOnly", "[lone]\n[b]\nk=v\n", "lone", false},
                    HasCase{"HeaderOnlyWithComment", "[lone]\n; k=v\n", "lone", false},
                    HasCase{"HandWrittenKeyCounts", "[a]\nOwner=me\n", "a", true},
                    HasCase{"EmptyName", "[]\nMAC=1\n", "", true},
                    HasCase{"EmptyNameMissing", kTwoMachines, "", false},
                    HasCase{"Cp1252ByUtf8Name", "[B\xFCro]\nMAC=1\n", "B\xC3\xBCro", true}),
    [](const auto& info) { return info.param.name; });

// Selects which rewrite a RewriteCase runs; key and value are ignored for kRemove.
enum class Operation { kWrite, kRemove };

struct RewriteCase {
    const char* name;
    std::string text;
    Operation operation;
    std::string section;
    std::string key;
    std::string value;
    std::string expected;
};

class RewriteTest : public testing::TestWithParam<RewriteCase> {};

// For kWrite the case passes section, key and value to WriteEntry; for kRemove it passes only the
// section to RemoveSection.
TEST_P(RewriteTest, ChangesOnlyWhatItMust) {
    const RewriteCase& c = GetParam();
    std::string result;
    if (c.operation == Operation::kWrite) {
        result = WriteEntry(c.text, c.section, c.key, c.value);
    } else {
        // RemoveSection returns an optional. value_or(c.text) maps an empty result to the
        // unchanged text, so RemoveMissingChangesNothing passes whether the call reports nothing
        // to remove or returns a copy.
        result = RemoveSection(c.text, c.section).value_or(c.text);
    }
    EXPECT_EQ(result, c.expected);
}

// WriteEntry reuses the file's own line end (LF, CRLF or lone CR) for new lines and adds a missing
// final line end. A new key goes right after the section's last entry, before any following blanks
// or comments. A rewritten key keeps its spelling and leading blanks; only the text from "=" on
// changes. RemoveSection drops every case-insensitive repeat but leaves comment and blank lines.
// It keeps a leading byte order mark, and it keeps a marked later line off the start. A value that
// would otherwise read back differently is wrapped in double quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteTest,
    testing::Values(
        RewriteCase{"FirstWriteMakesHeaderAndEntry", "", Operation::kWrite, "pc", "MAC",
                    "00-1A-2B-3C-4D-5E", "[pc]\nMAC=00-1A-2B-3C-4D-5E\n"},
        RewriteCase{"NewSectionAfterLast", "[a]\nMAC=1\n", Operation::kWrite, "b", "MAC", "2",
                    "[a]\nMAC=1\n[b]\nMAC=2\n"},
        RewriteCase{"NewKeyAfterLastEntry", "[a]\nMAC=1\n\n; next\n[b]\n", Operation::kWrite, "a",
                    "Subnet", "s", "[a]\nMAC=1\nSubnet=s\n\n; next\n[b]\n"},
        RewriteCase{"KeyStaysOnItsLine", "[a]\nMAC=1\nSubnet=s\n", Operation::kWrite, "a", "MAC",
                    "2", "[a]\nMAC=2\nSubnet=s\n"},
        RewriteCase{"CaseInsensitiveUpdate", kTwoMachines, Operation::kWrite, "OFFICE", "mac", "AA",
                    "[office]\nMAC=AA\nSubnet=192.168.1.255\n" + kLab},
        RewriteCase{"LowerCaseKeyKeepsItsSpelling", "[a]\n mac = 1 \n", Operation::kWrite, "a",
                    "MAC", "2", "[a]\n mac = 2\n"},
        RewriteCase{"HeaderOnlyGetsTheEntry", "[lone]\n[b]\nk=v\n", Operation::kWrite, "lone",
                    "MAC", "1", "[lone]\nMAC=1\n[b]\nk=v\n"},
        RewriteCase{"EmptyIdentifierIsItsOwnSection", "[a]\nMAC=1\n", Operation::kWrite, "", "MAC",
                    "2", "[a]\nMAC=1\n[]\nMAC=2\n"},
        RewriteCase{"HyphensKept", "", Operation::kWrite, "a", "MAC", "00-11-22-33-44-55",
                    "[a]\nMAC=00-11-22-33-44-55\n"},
        RewriteCase{"FirstRepeatedKeyWritten", "[a]\nMAC=1\nMAC=2\n", Operation::kWrite, "a", "MAC",
                    "3", "[a]\nMAC=3\nMAC=2\n"},
        RewriteCase{"FirstRepeatedSectionWritten", "[a]\n[a]\nMAC=2\n", Operation::kWrite, "a",
                    "MAC", "1", "[a]\nMAC=1\n[a]\nMAC=2\n"},
        RewriteCase{"CrLfKeptForNewLines", "[a]\r\nMAC=1\r\n", Operation::kWrite, "b", "MAC", "2",
                    "[a]\r\nMAC=1\r\n[b]\r\nMAC=2\r\n"},
        RewriteCase{"CrLfKeptOnRewrittenLine", "[a]\r\nMAC=1\r\n", Operation::kWrite, "a", "MAC",
                    "2", "[a]\r\nMAC=2\r\n"},
        RewriteCase{"MissingFinalLineEndAdded", "[a]\nMAC=1", Operation::kWrite, "a", "Subnet", "s",
                    "[a]\nMAC=1\nSubnet=s\n"},
        RewriteCase{"MissingFinalLineEndBeforeNewSection", "[a]\nMAC=1", Operation::kWrite, "b",
                    "MAC", "2", "[a]\nMAC=1\n[b]\nMAC=2\n"},
        RewriteCase{"RemoveSection", kTwoMachines, Operation::kRemove, "office", "", "", kLab},
        RewriteCase{"RemoveOtherCase", kTwoMachines, Operation::kRemove, "LAB", "", "", kOffice},
        RewriteCase{"RemoveMissingChangesNothing", kTwoMachines, Operation::kRemove, "den", "", "",
                    kTwoMachines},
        RewriteCase{"RemoveEmptyIdentifierOnly", "[a]\nk=1\n[]\nk=2\n[b]\nk=3\n",
                    Operation::kRemove, "", "", "", "[a]\nk=1\n[b]\nk=3\n"},
        RewriteCase{"RemoveKeepsTrailingComments", "[a]\nk=1\n; b follows\n\n[b]\nk=2\n",
                    Operation::kRemove, "a", "", "", "; b follows\n\n[b]\nk=2\n"},
        RewriteCase{"RemoveEveryRepeat", "[a]\nk=1\n[b]\nk=2\n[A]\nk=3\n", Operation::kRemove, "a",
                    "", "", "[b]\nk=2\n"},
        RewriteCase{"RemoveLastSection", "[a]\nk=1\n", Operation::kRemove, "a", "", "", ""},
        RewriteCase{"CrOnlyKeptForNewLines", "[a]\rMAC=1\r", Operation::kWrite, "b", "MAC", "2",
                    "[a]\rMAC=1\r[b]\rMAC=2\r"},
        RewriteCase{"CrOnlyNewKey", "[a]\rMAC=1\r[b]\r", Operation::kWrite, "a", "Subnet", "s",
                    "[a]\rMAC=1\rSubnet=s\r[b]\r"},
        RewriteCase{"CrOnlyRewrittenLine", "[a]\rMAC=1\rSubnet=s\r", Operation::kWrite, "a", "MAC",
                    "2", "[a]\rMAC=2\rSubnet=s\r"},
        RewriteCase{"LoneCrEndsCrLfFile", "[a]\r\nMAC=1\r", Operation::kWrite, "a", "Subnet", "s",
                    "[a]\r\nMAC=1\r\nSubnet=s\r\n"},
        RewriteCase{"Cp1252SectionUpdatedByUtf8Name", "[B\xFCro]\r\nMAC=1\r\n", Operation::kWrite,
                    "b\xC3\xBCro", "MAC", "2", "[B\xFCro]\r\nMAC=2\r\n"},
        RewriteCase{"Cp1252SectionRemovedByUtf8Name", "[B\xFCro]\r\nk=1\r\n[x]\r\nk=2\r\n",
                    Operation::kRemove, "B\xC3\xBCro", "", "", "[x]\r\nk=2\r\n"},
        RewriteCase{"RemoveBothEncodings", "[B\xFCro]\nk=1\n[B\xC3\xBCro]\nk=2\n",
                    Operation::kRemove, "B\xC3\xBCro", "", "", ""},
        RewriteCase{"RemoveFirstKeepsByteOrderMark", "\xEF\xBB\xBF[a]\nk=1\n[b]\nk=2\n",
                    Operation::kRemove, "a", "", "", "\xEF\xBB\xBF[b]\nk=2\n"},
        // A line inside the text may open with the mark; left first, it would read as a header.
        RewriteCase{"MarkedLineKeptOffTheStart", "[a]\nk=1\n\xEF\xBB\xBF[b]\n[c]\n",
                    Operation::kRemove, "a", "", "", "\n\xEF\xBB\xBF[b]\n[c]\n"},
        RewriteCase{"UnchangedValueKeepsItsQuotes", "[a]\nMAC='x'\nSubnet=\" y\"\n",
                    Operation::kWrite, "a", "MAC", "x", "[a]\nMAC='x'\nSubnet=\" y\"\n"},
        RewriteCase{"SingleQuotedValueQuoted", "", Operation::kWrite, "a", "MAC", "'x'",
                    "[a]\nMAC=\"'x'\"\n"},
        RewriteCase{"QuoteAtTheEndOfANameWrittenAsItIs", "", Operation::kWrite, "iMac 27\"", "MAC",
                    "1", "[iMac 27\"]\nMAC=1\n"},
        RewriteCase{"NameInQuotesWrittenAsItIs", "[a]\r\nMAC=1\r\n", Operation::kWrite, "\"nas\"",
                    "MAC", "2", "[a]\r\nMAC=1\r\n[\"nas\"]\r\nMAC=2\r\n"},
        RewriteCase{"BlanksAndQuotesQuoted", "", Operation::kWrite, " iMac 27\"", "MAC", "1",
                    "[\" iMac 27\"\"]\nMAC=1\n"},
        RewriteCase{"QuotesAroundBlanksQuotedAgain", "", Operation::kWrite, "\"a \"", "MAC", "1",
                    "[\"\"a \"\"]\nMAC=1\n"},
        RewriteCase{"HeaderInQuotesFoundWithItsQuotes", "[\"nas\"]\r\nMAC=1\r\n", Operation::kWrite,
                    "\"NAS\"", "MAC", "2", "[\"nas\"]\r\nMAC=2\r\n"},
        RewriteCase{"HeaderInQuotesIsNotTheNameWithout", "[\"nas\"]\nMAC=1\n", Operation::kWrite,
                    "nas", "MAC", "2", "[\"nas\"]\nMAC=1\n[nas]\nMAC=2\n"},
        RewriteCase{"HeaderInQuotesRemoved", "[\"nas\"]\nMAC=1\n[nas]\nMAC=2\n", Operation::kRemove,
                    "\"nas\"", "", "", "[nas]\nMAC=2\n"}),
    [](const auto& info) { return info.param.name; });

// value is written under the fixed key "MAC"; expected is the whole text after the write.
struct Cp1252WriteCase {
    const char* name;
    std::string text;
    std::string section;
    std::string value;
    std::string expected;
};

class Cp1252WriteTest : public testing::TestWithParam<Cp1252WriteCase> {};

// In a list kept in code page 1252, new names and values go in that code page where it can
// hold them; what the list already holds stays as it is.
TEST_P(Cp1252WriteTest, SpellsNewTextInTheCodePage) {
    const Cp1252WriteCase& c = GetParam();
    // NewText::kCodePage1252 asks WriteEntry to spell new names and values in that code page. The
    // cases show that text it cannot hold, and the WouldReadAsUtf8 name, keep their UTF-8 bytes.
    EXPECT_EQ(WriteEntry(c.text, c.section, "MAC", c.value, NewText::kCodePage1252), c.expected);
}

// Uses CRLF and a section name in code page 1252. Cases that add a section append to this text, so
// the new lines must also use CRLF.
const std::string kCp1252List = "[B\xFCro]\r\nMAC=1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1252WriteTest,
    testing::Values(
        Cp1252WriteCase{"NewSection", kCp1252List, "Z\xC3\xBCrich", "Caf\xC3\xA9",
                        kCp1252List + "[Z\xFCrich]\r\nMAC=Caf\xE9\r\n"},
        Cp1252WriteCase{"NewValue", kCp1252List, "b\xC3\xBCro", "\xE2\x82\xAC",
                        "[B\xFCro]\r\nMAC=\x80\r\n"},
        Cp1252WriteCase{"OutsideTheCodePage", kCp1252List, "\xCE\xA9", "\xCE\xA9",
                        kCp1252List + "[\xCE\xA9]\r\nMAC=\xCE\xA9\r\n"},
        Cp1252WriteCase{"WouldReadAsUtf8", kCp1252List, "\xC3\x83\xC2\xA9", "x",
                        kCp1252List + "[\xC3\x83\xC2\xA9]\r\nMAC=x\r\n"},
        // A UTF-8 value an earlier save put there keeps its bytes when it stays the same.
        Cp1252WriteCase{"UnchangedUtf8ValueKept", "[a]\nMAC=Caf\xC3\xA9\n[B\xFCro]\n", "a",
                        "Caf\xC3\xA9", "[a]\nMAC=Caf\xC3\xA9\n[B\xFCro]\n"},
        Cp1252WriteCase{"ChangedUtf8ValueHealed", "[a]\nMAC=Caf\xC3\xA9\n[B\xFCro]\n", "a",
                        "Caf\xC3\xA9s", "[a]\nMAC=Caf\xE9s\n[B\xFCro]\n"},
        Cp1252WriteCase{"QuotedWhereNeeded", kCp1252List, " \xC3\xA9 ", "\xC3\xA9 ",
                        kCp1252List + "[\" \xE9 \"]\r\nMAC=\"\xE9 \"\r\n"}),
    [](const auto& info) { return info.param.name; });

// Texts that need care in the line format: each must come back exactly, with the neighbours
// untouched.
const std::vector<std::string> kAwkwardTexts = {
    "",       "plain",    "a]b",         "]",
    "[x]",    "x=y",      "=",           ";c",
    "#c",     " lead",    "trail ",      " ",
    "\ttab",  "\"",       "\"\"",        "\"q\"",
    "\"open", "close\"",  "B\xC3\xBCro", std::string("a\0b", 3),
    "MAC=1",  "[",        " [x] ",       "\xEF\xBB\xBF",
    "'",      "''",       "'q'",         "'open",
    "close'", "'mixed\"", "B\xFCro",     "iMac 27\"",
    "\"a \"", "\" \"",    " x\"",        "\"\" a \"\"",
};

// The parameter is the section identifier. The test loops over every value in kAwkwardTexts, so
// every identifier and value pair is checked.
class RoundTripTest : public testing::TestWithParam<std::string> {};

TEST_P(RoundTripTest, ReadsBackExactly) {
    const std::string& identifier = GetParam();
    // Opens with a comment line and has a blank line between sections, so the test also checks
    // that hand-made lines survive. The final line end means the new section can be appended right
    // after it.
    const std::string before = "; hand-made\n[first]\nMAC=1\n\n[last]\nSubnet=2\n";
    for (const std::string& value : kAwkwardTexts) {
        SCOPED_TRACE("value \"" + value + "\"");
        std::string after = WriteEntry(before, identifier, "MAC", value);
        // The second write finds the section the first write made, which exercises the path that
        // adds a new key to an existing section.
        after = WriteEntry(after, identifier, "Subnet", value);

        EXPECT_EQ(ReadEntry(after, identifier, "MAC"), value);
        EXPECT_EQ(ReadEntry(after, identifier, "Subnet"), value);
        EXPECT_TRUE(HasSection(after, identifier));
        // The written identifier must appear exactly once, after the two existing sections. This
        // relies on no entry of kAwkwardTexts equalling "first" or "last" under ASCII case
        // folding.
        EXPECT_EQ(ListSections(after), (Names{"first", "last", identifier}));
        EXPECT_EQ(ReadSection(after, "first"), ReadSection(before, "first"));
        EXPECT_EQ(ReadSection(after, "last"), ReadSection(before, "last"));
        // Shows that both writes only appended lines and left every earlier byte alone.
        EXPECT_TRUE(after.starts_with(before));

        std::optional<std::string> removed = RemoveSection(after, identifier);
        ASSERT_TRUE(removed.has_value());
        // Getting exactly before back shows that the writer added nothing beyond the new section's
        // own lines, and that removal takes all of them.
        EXPECT_EQ(*removed, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundTripTest, testing::ValuesIn(kAwkwardTexts));

class KeyRoundTripTest : public testing::TestWithParam<std::string> {};

// The program writes only "MAC" and "Subnet", but any key without "=" must hold.
TEST_P(KeyRoundTripTest, ReadsBackExactly) {
    // The section already holds one entry, so the new key is appended after it, not written with a
    // new header.
    std::string after = WriteEntry("[s]\nother=1\n", "s", GetParam(), "v");
    EXPECT_EQ(ReadEntry(after, "s", GetParam()), "v");
    using Entries = std::vector<std::pair<std::string_view, std::string_view>>;
    // ReadSection yields key and value views in file order. The awkward key must come back as one
    // entry, not be split or taken for a header or comment.
    EXPECT_EQ(ReadSection(after, "s"), (Entries{{"other", "1"}, {GetParam(), "v"}}));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRoundTripTest,
                         testing::Values("", "[k]", "[", ";k", "#k", " k ", "\"k\"", "k]", "\"",
                                         "k;"));

// length is the expected byte length of the kept prefix of value.
struct CutCase {
    const char* name;
    std::string value;
    std::size_t length;
};

class CutTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutTest, CutsAtACharacterBoundary) {
    // CutToReadLimit keeps at most 2047 bytes and moves the cut back to the start of a UTF-8
    // sequence the limit would split. Example: 2046 'a' followed by a two-byte sequence is 2048
    // bytes. Byte 2047 would be the lead byte alone, so the cut falls at 2046.
    std::string_view cut = CutToReadLimit(GetParam().value);
    EXPECT_EQ(cut, std::string_view(GetParam().value).substr(0, GetParam().length));
}

// TwoByteBefore fits exactly: 2045 + 2 = 2047 bytes. InvalidBytesCutPlainly has only continuation
// bytes with no lead byte to step back to, so it is cut at 2047.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutTest,
    testing::Values(CutCase{"Short", "abc", 3}, CutCase{"Exact", std::string(2047, 'a'), 2047},
                    CutCase{"OneOver", std::string(2048, 'a'), 2047},
                    CutCase{"Long", std::string(100000, 'a'), 2047},
                    CutCase{"TwoByteAcross", std::string(2046, 'a') + "\xC3\xA9", 2046},
                    CutCase{"ThreeByteAcross", std::string(2045, 'a') + "\xE2\x82\xAC", 2045},
                    CutCase{"FourByteAcross", std::string(2044, 'a') + "\xF0\x9F\x98\x80", 2044},
                    CutCase{"TwoByteBefore", std::string(2045, 'a') + "\xC3\xA9" + "zz", 2047},
                    CutCase{"InvalidBytesCutPlainly", std::string(2100, '\x80'), 2047}),
    [](const auto& info) { return info.param.name; });

// message is the exact text the exception must report.
struct RefusalCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
    std::string message;
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

// Every case uses kTwoMachines as its starting text.
TEST_P(RefusalTest, RefusesWhatWouldForgeLines) {
    const RefusalCase& c = GetParam();
    // WriteEntry must throw. If it returns, FAIL records a failure. Any exception type other than
    // EIniFormatException is not caught here and also fails the test.
    try {
        WriteEntry(kTwoMachines, c.section, c.key, c.value);
        FAIL() << "no exception";
    } catch (const EIniFormatException& e) {
        EXPECT_EQ(e.Message(), c.message);
        // The exception also reports its class name as a string, which is checked alongside the
        // message.
        EXPECT_STREQ(e.ClassName(), "EIniFormatException");
    }
}

// One message covers LF, CR and CRLF, whether in the machine name, the key or the value.
const std::string kLineBreak = "A line break cannot be saved in a machine name or value";

// An "=" is refused only in a key. In a value it is allowed and reads back whole, as the
// EqualsInValue read case shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    testing::Values(RefusalCase{"LfInIdentifier", "pc\n[lab]", "MAC", "1", kLineBreak},
                    RefusalCase{"CrInIdentifier", "pc\r", "MAC", "1", kLineBreak},
                    RefusalCase{"LfInValue", "pc", "MAC", "1\nSubnet=evil", kLineBreak},
                    RefusalCase{"CrLfInValue", "pc", "MAC", "1\r\n[x]", kLineBreak},
                    RefusalCase{"CrInKey", "pc", "MA\rC", "1", kLineBreak},
                    RefusalCase{"EqualsInKey", "pc", "a=b", "1",
                                "An \"=\" cannot be saved in a key name"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rousebeam
