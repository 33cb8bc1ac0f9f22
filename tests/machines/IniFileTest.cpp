/*
 * Tests the machine list store through TestList. Stored fixtures check that writes and removals
 * change only the lines they must and keep line endings and encodings: CP1252, UTF-8 with or
 * without a byte order mark, and UTF-16. A round trip checks that saved names and values show as
 * typed. Other tests put a missing, symlinked, unusable or oversized file at the list's path. The
 * streamed read of sections is checked against ReadSections, ListSections, ReadEntry and
 * FindSection, including lists whose names repeat. Last come the strict store that tells a missing
 * list from an unreadable one and the per-errno failure texts of reads and saves.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"
#include "machines/ListEncoding.h"
#include "machines/ListFile.h"
#include "machines/ListLocation.h"

namespace rousebeam {
namespace {

using testing_files::ModeOf;
using testing_files::NamesIn;
using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::WriteBytes;
using Names = std::vector<std::string>;

// The folder of stored fixtures and expected results, taken from the ROUSEBEAM_GOLDEN_DIR macro.
const std::filesystem::path kGolden = ROUSEBEAM_GOLDEN_DIR;

// remove chooses RemoveMachine over WriteMachine; mac and subnet are used only by writes.
struct GoldenCase {
    const char* name;
    const char* fixture;
    bool remove;
    std::string section;
    std::string mac;
    std::string subnet;
    const char* expected;  // nullptr: the fixture itself
};

class GoldenTest : public testing::TestWithParam<GoldenCase> {};

// A hand-edited list comes back byte for byte outside the lines the operation must change.
TEST_P(GoldenTest, MatchesTheStoredResult) {
    const GoldenCase& c = GetParam();
    TemporaryFolder folder;
    std::string path = folder / "rousebeam.ini";
    // The fixture is copied so the stored original is never changed.
    std::filesystem::copy_file(kGolden / c.fixture, path);
    TestList file(path);
    if (c.remove) {
        file.RemoveMachine(c.section);
    } else {
        file.WriteMachine(c.section, c.mac, c.subnet);
    }
    // Raw bytes are compared, so a changed line ending or encoding fails as surely as a changed
    // value.
    EXPECT_EQ(ReadBytes(path), ReadBytes(kGolden / (c.expected ? c.expected : c.fixture)));
    // Only the list may remain in the folder, so a save leaves no temporary file behind.
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
}

// Removing "nas" must leave the CP1252 fixture unchanged while removing "\"nas\"" changes it, so
// quotes around a name are part of the name. RemoveMissingSection likewise expects the fixture
// byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, GoldenTest,
    testing::Values(
        GoldenCase{"RewriteHandWrittenKey", "hand_edited.ini", false, "OFFICE", "AA-BB-CC-DD-EE-FF",
                   "192.168.1.255", "hand_edited.rewrite_key.ini"},
        GoldenCase{"NewKeyInRepeatedSection", "hand_edited.ini", false, "lab", "001A2B3C4D5F",
                   "10.0.0.255", "hand_edited.new_key.ini"},
        GoldenCase{"KeyIntoHeaderOnlySection", "hand_edited.ini", false, "Empty", "1", "127.0.0.1",
                   "hand_edited.header_only.ini"},
        GoldenCase{"NewSection", "hand_edited.ini", false, " den ", "\"quoted\"", "127.0.0.1",
                   "hand_edited.new_section.ini"},
        GoldenCase{"RemoveRepeatedSection", "hand_edited.ini", true, "LAB", "", "",
                   "hand_edited.remove.ini"},
        GoldenCase{"RemoveMissingSection", "hand_edited.ini", true, "den", "", "", nullptr},
        GoldenCase{"CrLfNewKey", "hand_edited_crlf.ini", false, "lab", "2", "10.0.0.255",
                   "hand_edited_crlf.new_key.ini"},
        GoldenCase{"CrLfNewSection", "hand_edited_crlf.ini", false, "den", "3", "127.0.0.1",
                   "hand_edited_crlf.new_section.ini"},
        GoldenCase{"CrLfRemove", "hand_edited_crlf.ini", true, "office", "", "",
                   "hand_edited_crlf.remove.ini"},
        // A list from the Windows build goes back as Windows would have written it.
        GoldenCase{"Cp1252NewSection", "windows_cp1252.ini", false, "Z\xC3\xBCrich",
                   "00-11-22-33-44-88", "z\xC3\xBCrich.local", "windows_cp1252.new_section.ini"},
        GoldenCase{"Cp1252NewValue", "windows_cp1252.ini", false, "b\xC3\xBCro",
                   "00-11-22-33-44-55", "b\xC3\xBCro.local", "windows_cp1252.new_value.ini"},
        GoldenCase{"Cp1252OutsideCodePage", "windows_cp1252.ini", false, "\xCE\xA9mega", "1",
                   "127.0.0.1", "windows_cp1252.outside_code_page.ini"},
        GoldenCase{"Cp1252Utf8Lookalike", "windows_cp1252.ini", false, "\xC3\x83\xC2\xA9", "1",
                   "127.0.0.1", "windows_cp1252.utf8_lookalike.ini"},
        GoldenCase{"Cp1252QuotedHeader", "windows_cp1252.ini", false, "\"NAS\"",
                   "00-11-22-33-44-66", "127.0.0.1", "windows_cp1252.quoted_header.ini"},
        GoldenCase{"Cp1252QuoteAtEnd", "windows_cp1252.ini", false, "iMac 24\"", "1", "127.0.0.1",
                   "windows_cp1252.quote_at_end.ini"},
        GoldenCase{"Cp1252RemoveQuoted", "windows_cp1252.ini", true, "\"nas\"", "", "",
                   "windows_cp1252.remove_quoted.ini"},
        GoldenCase{"Cp1252RemoveUnquotedMissing", "windows_cp1252.ini", true, "nas", "", "",
                   nullptr},
        GoldenCase{"Utf8NewSection", "utf8.ini", false, "Z\xC3\xBCrich", "1", "127.0.0.1",
                   "utf8.new_section.ini"},
        GoldenCase{"Utf8ByteOrderMarkNewSection", "utf8_bom.ini", false, "Z\xC3\xBCrich", "1",
                   "127.0.0.1", "utf8_bom.new_section.ini"}),
    [](const auto& info) { return info.param.name; });

struct TypedCase {
    const char* name;
    std::string list;
};

class ShowsAsTypedTest : public testing::TestWithParam<TypedCase> {};

// Whatever the list's encoding, a saved name and value show afterwards exactly as typed, and
// the list keeps its encoding.
TEST_P(ShowsAsTypedTest, AfterASave) {
    // A mix of plain ASCII, multi-byte UTF-8 texts, quotes at either end and spaces around a name,
    // each used below as name, MAC and subnet at once.
    const std::vector<std::string> typed = {
        "Z\xC3\xBCrich",
        "\xE2\x82\xAC 5",
        "\xCE\xA9mega",
        "\xC3\x83\xC2\xA9",
        "\xC3\x83\xC2\xA9\xC3\xA9",
        "iMac 27\"",
        "\"nas\"",
        " \xC3\xA9 ",
        "\xF0\x9F\x98\x80",
        "\xC2\x81",
        "plain",
    };
    TemporaryFolder folder;
    const std::string path = folder / "rousebeam.ini";
    WriteBytes(path, GetParam().list);
    // Every save must keep both this code-page flag and EncodingOf of the starting list.
    const bool codePage1252 = IsCodePage1252List(GetParam().list);
    TestList file(path);
    for (const std::string& text : typed) {
        SCOPED_TRACE("typed \"" + text + "\"");
        file.WriteMachine(text, text, text);
        // What ReadEntry returns, passed through ShownText, must equal the typed bytes. The same
        // must hold for the name FindSection returns.
        EXPECT_EQ(ShownText(file.ReadEntry(text, "MAC", "")), text);
        EXPECT_EQ(ShownText(file.ReadEntry(text, "Subnet", "")), text);
        std::optional<SectionValues> found = file.FindSection(text, {"MAC"});
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(ShownText(found->name), text);
        std::string bytes = ReadBytes(path);
        EXPECT_EQ(EncodingOf(bytes), EncodingOf(GetParam().list));
        EXPECT_EQ(IsCodePage1252List(bytes), codePage1252);
    }
    std::vector<std::string> shown;
    for (const std::string& name : file.ListSections()) {
        shown.push_back(ShownText(name));
    }
    // The last typed.size() names listed must be the typed texts in typing order, so each save
    // added one new section at the end rather than merging into an earlier one.
    EXPECT_EQ(std::vector<std::string>(shown.end() - static_cast<long>(typed.size()), shown.end()),
              typed);
}

// The Utf16 bytes are given with their length of 12 because the string holds NULs.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShowsAsTypedTest,
    testing::Values(TypedCase{"Missing", ""}, TypedCase{"Cp1252", "[B\xFCro]\r\nMAC=1\r\n"},
                    TypedCase{"Utf8", "[B\xC3\xBCro]\nMAC=1\n"},
                    TypedCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF; B\xFCro\n[a]\nMAC=1\n"},
                    TypedCase{"Utf16", std::string("\xFF\xFE[\0a\0]\0\r\0\n\0", 12)}),
    [](const auto& info) { return info.param.name; });

// Reading a missing list gives no sections and the caller's default. Removing from it must not
// create the file.
TEST(IniFileTest, MissingFileReadsEmptyAndIsNotCreated) {
    TemporaryFolder folder;
    TestList file(folder / "rousebeam.ini");
    EXPECT_EQ(file.ListSections(), Names{});
    EXPECT_FALSE(file.HasSection("pc"));
    EXPECT_EQ(file.ReadEntry("pc", "MAC", "fallback"), "fallback");
    file.RemoveMachine("pc");
    EXPECT_EQ(NamesIn(folder.Path()), Names{});
}

TEST(IniFileTest, FirstSaveMakesExactlyThreeLines) {
    TemporaryFolder folder;
    std::string path = folder / "rousebeam.ini";
    TestList file(path);
    file.WriteMachine("office", "00-1A-2B-3C-4D-5E", "192.168.1.255");
    EXPECT_EQ(ReadBytes(path), "[office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n");
    // The expected mode is 0666 less the process umask, read by setting the umask to 0 and
    // restoring it at once. With a umask of 022, for example, the file must be 0644.
    EXPECT_EQ(
        ModeOf(path), 0666 & ~[] {
            mode_t mask = ::umask(0);
            ::umask(mask);
            return mask;
        }());
    // A new TestList reads the file afresh, and "OFFICE" and "mac" find what "office" and "MAC"
    // wrote, so names and keys match regardless of case.
    EXPECT_EQ(TestList(path).ReadEntry("OFFICE", "mac", ""), "00-1A-2B-3C-4D-5E");
}

// 2046 bytes of 'x', a two-byte character, then 10 bytes of 'y'. A 2047-byte cut would split the
// character after its first byte, so that partial byte is dropped as well and 2046 bytes come
// back.
TEST(IniFileTest, LongValueReadsAsItsFirst2047Bytes) {
    TemporaryFolder folder;
    TestList file(folder / "rousebeam.ini");
    std::string value = std::string(2046, 'x') + "\xC3\xA9" + std::string(10, 'y');
    file.WriteMachine("pc", value, "s");
    EXPECT_EQ(file.ReadEntry("pc", "MAC", ""), std::string(2046, 'x'));
}

// Large enough that the unchanged runs are written straight from the old bytes.
TEST(IniFileTest, LargeListRewrittenByteForByte) {
    TemporaryFolder folder;
    std::string path = folder / "rousebeam.ini";
    std::string text;
    // 5000 sections named pc0 to pc3999 with CRLF line ends and a comment line each, so pc0 to
    // pc999 appear twice.
    for (int i = 0; i < 5000; ++i) {
        text += "[pc" + std::to_string(i % 4000) + "]\r\nMAC=00-00-00-00-00-00\r\n; note\r\n";
    }
    WriteBytes(path, text);
    TestList file(path);

    // "PC2500" matches pc2500 regardless of case. The expected bytes are planned by
    // PlanMachineEdits and ApplySplices from the same text, and the saved file must equal them
    // exactly.
    const MachineEdit write{MachineEdit::Kind::kWrite, "PC2500", "00-00-00-00-00-00", "10.0.0.255"};
    file.SaveMachines({write});
    std::string written = ApplySplices(text, PlanMachineEdits(text, {write}));
    ASSERT_EQ(ReadBytes(path), written);

    // pc100 stands at i = 100 and i = 4100. ListSections gives each name once, so 4000 names less
    // pc100 leaves 3999, which holds only if both occurrences go.
    const MachineEdit remove{MachineEdit::Kind::kRemove, "pc100", {}, {}};
    file.SaveMachines({remove});
    EXPECT_EQ(ReadBytes(path), ApplySplices(written, PlanMachineEdits(written, {remove})));
    EXPECT_EQ(file.ListSections().size(), 3999u);
}

// The save writes to the link's target and leaves the link a link. The target keeps its 0640 mode,
// and no other file is left in real/.
TEST(IniFileTest, RewriteKeepsModeAndWritesThroughSymlink) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    std::string target = folder / "real/list.ini";
    WriteBytes(target, "[a]\nMAC=1\nSubnet=s\n");
    ::chmod(target.c_str(), 0640);
    std::string link = folder / "rousebeam.ini";
    std::filesystem::create_symlink("real/list.ini", link);

    TestList(link).WriteMachine("a", "2", "s");

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[a]\nMAC=2\nSubnet=s\n");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(NamesIn(folder.Path() / "real"), Names{"list.ini"});
}

// The relative target of a dangling link is created in the link's folder, and the link stays a
// link.
TEST(IniFileTest, DanglingSymlinkCreatesItsTarget) {
    TemporaryFolder folder;
    std::string link = folder / "rousebeam.ini";
    std::filesystem::create_symlink("list.ini", link);
    TestList(link).WriteMachine("a", "1", "s");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(folder / "list.ini"), "[a]\nMAC=1\nSubnet=s\n");
}

// A file named like a leftover temporary beside the list is not read in its place.
TEST(IniFileTest, LeftoverTemporaryIsIgnored) {
    TemporaryFolder folder;
    WriteBytes(folder / "rousebeam.ini", "[a]\nMAC=1\n");
    WriteBytes(folder / ".rousebeam.ini.tmpabc123", "[a]\nMAC=half");
    TestList file(folder / "rousebeam.ini");
    EXPECT_EQ(file.ListSections(), Names{"a"});
    EXPECT_EQ(file.ReadEntry("a", "MAC", ""), "1");
}

// A line break in a name or value would add lines of its own; "b\n[a]", for example, would open
// another [a]. Both writes throw EIniFormatException, and the file stays byte for byte as it was.
TEST(IniFileTest, LineBreakRefusedAndNothingWritten) {
    TemporaryFolder folder;
    std::string path = folder / "rousebeam.ini";
    WriteBytes(path, "[a]\nMAC=1\n");
    TestList file(path);
    EXPECT_THROW(file.WriteMachine("b\n[a]", "2", "s"), EIniFormatException);
    EXPECT_THROW(file.WriteMachine("a", "2\r\nSubnet=x", "s"), EIniFormatException);
    EXPECT_EQ(ReadBytes(path), "[a]\nMAC=1\n");
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
}

// Whatever sits at the path, a read neither hangs nor fails nor reads a huge file whole.
class UnusablePathTest : public testing::TestWithParam<const char*> {};

// Every kind reads as no sections with the caller's default. Each write throws EIniFileException,
// except at /dev/zero, where none is tried.
TEST_P(UnusablePathTest, ReadsAsNoSections) {
    TemporaryFolder folder;
    std::string path = folder / "rousebeam.ini";
    std::string kind = GetParam();
    if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else if (kind == "folder") {
        std::filesystem::create_directory(path);
    } else if (kind == "device") {
        // /dev/zero never ends, so reading it whole would not finish.
        path = "/dev/zero";
    } else if (kind == "below a file") {
        WriteBytes(folder / "file", "[a]\nMAC=1\n");
        path = folder / "file/rousebeam.ini";
    } else if (kind == "too large") {
        WriteBytes(path, "[a]\nMAC=1\n");
        std::filesystem::resize_file(path, kMaxListFileBytes + 1);  // sparse: costs no disk
    } else if (kind == "symlink loop") {
        // The link points at itself.
        std::filesystem::create_symlink("rousebeam.ini", path);
    }
    TestList file(path);
    EXPECT_EQ(file.ListSections(), Names{});
    EXPECT_FALSE(file.HasSection("a"));
    EXPECT_EQ(file.ReadEntry("a", "MAC", "d"), "d");
    if (kind != "device") {
        EXPECT_THROW(file.WriteMachine("a", "2", "s"), EIniFileException);
    }
}

// Spaces are removed because the parameter becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, UnusablePathTest,
                         testing::Values("fifo", "folder", "device", "below a file", "too large",
                                         "symlink loop"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

// A file of exactly kMaxListFileBytes is still read. The zero bytes the resize appends follow the
// ';', on a comment line rather than inside the section.
TEST(IniFileTest, ListFileAtTheCapStillReads) {
    TemporaryFolder folder;
    std::string path = folder / "rousebeam.ini";
    WriteBytes(path, "[a]\nMAC=1\n;");
    std::filesystem::resize_file(path, kMaxListFileBytes);
    EXPECT_EQ(TestList(path).ListSections(), Names{"a"});
}

// The test runs from a build folder that its user may write to.
TEST(LocateMachineListTest, IsBesideTheExecutableWhateverTheWorkingFolder) {
    if (kPackagedBuild ||
        !MayReplaceFilesIn(
            std::filesystem::read_symlink("/proc/self/exe").parent_path().string())) {
        GTEST_SKIP() << "the test program's folder is not this user's to write";
    }
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(LocateMachineList().path, (executable.parent_path() / "rousebeam.ini").string());
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path("/");
    EXPECT_EQ(LocateMachineList().path, (executable.parent_path() / "rousebeam.ini").string());
    // EXPECT_EQ does not return early on failure, so the working folder is always restored.
    std::filesystem::current_path(before);
}

// Every section as a stream of them, the listing's read.
std::vector<SectionValues> StreamedSections(const IniFile& file) {
    std::vector<SectionValues> sections;
    file.ForEachSection({"MAC", "Subnet"},
                        [&](const SectionValues& section) { sections.push_back(section); });
    return sections;
}

// One pass over the whole list reads what the single reads read, for lists with every kind of
// repeat and oddity.
TEST(IniFileTest, ReadSectionsAgreesWithSingleReads) {
    // The lists are: empty; a section without MAC; names repeated with other letter cases and a
    // header without entries; CR-only line ends with one name spelled in CP1252 and in UTF-8 plus
    // an empty name; an entry before any header and a 3000-byte value past the read limit.
    const std::vector<std::string> lists = {
        "",
        "[office]\nMAC=1\nSubnet=s\n[lab]\nSubnet=t\n",
        "[a]\nmac=1\nMAC=2\n[A]\nMAC=3\n[lone]\n[b]\r\nSubnet='q'\r\n",
        "[B\xFCro]\rMAC=1\r[B\xC3\xBCro]\rMAC=2\r[]\rSubnet=e\r",
        "MAC=stray\n[long]\nMAC=" + std::string(3000, 'x') + "\n",
    };
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        TemporaryFolder folder;
        WriteBytes(folder / "rousebeam.ini", list);
        TestList file(folder / "rousebeam.ini");
        std::vector<SectionValues> sections = file.ReadSections({"MAC", "Subnet"});
        // Each section's values come in the requested key order, MAC then Subnet, and must equal
        // ReadEntry. FindSection must find each under its listed name.
        EXPECT_EQ(StreamedSections(file), sections);
        ASSERT_EQ(sections.size(), file.ListSections().size());
        for (std::size_t i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].name, file.ListSections()[i]);
            EXPECT_EQ(sections[i].values, (Names{file.ReadEntry(sections[i].name, "MAC", ""),
                                                 file.ReadEntry(sections[i].name, "Subnet", "")}));
            std::optional<SectionValues> found =
                file.FindSection(sections[i].name, {"MAC", "Subnet"});
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found->name, sections[i].name);
            EXPECT_EQ(found->values, sections[i].values);
        }
        EXPECT_FALSE(file.FindSection("missing", {"MAC"}).has_value());
    }
}

// The stream reads a list once until a name may repeat an earlier one; from there on it keeps
// the first names of the hashes the list repeats. Repeats early and late, a list that repeats
// every name, and one of sections so short that they fill the stream's table of names met.
TEST(IniFileTest, StreamPassesRepeatsWhereverTheyStand) {
    // many has 5000 distinct names, each with a MAC and a subnet. dense has the same names as bare
    // headers.
    std::string many;
    std::string dense;
    for (int i = 0; i < 5000; ++i) {
        many += "[m" + std::to_string(i) + "]\nMAC=00-11-22-33-44-55\nSubnet=10.0.0.255\n";
        dense += "[m" + std::to_string(i) + "]\n";
    }
    // RepeatsEarlyAndLate counts M0, then m1 to m4999 as new, since m0 repeats M0, and then one
    // for the two spellings of the last name: 1 + 4999 + 1 = 5001. TableFilled ends in a repeat of
    // m0, so it stays at 5000.
    const struct {
        const char* name;
        std::string list;
        std::size_t sections;
    } cases[] = {
        {"NoRepeat", many, 5000},
        {"RepeatsEarlyAndLate",
         "[M0]\nMAC=first\n" + many + "[m4999]\n[M2500]\n[B\xFCro]\n[B\xC3\xBCro]\nMAC=2\n", 5001},
        {"EveryNameTwice", many + many, 5000},
        {"TableFilled", dense + "[M0]\n", 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        WriteBytes(folder / "rousebeam.ini", c.list);
        TestList file(folder / "rousebeam.ini");
        const std::vector<SectionValues> sections = StreamedSections(file);
        EXPECT_EQ(sections.size(), c.sections);
        EXPECT_EQ(sections, file.ReadSections({"MAC", "Subnet"}));
    }
}

// A list of names that all differ is read once: its table of names met takes no new name for
// one that may have been met, across as many names as a large list holds.
TEST(IniFileTest, StreamReadsDistinctNamesOnce) {
    // Names are i * 7919, all distinct; the largest, 7919 * 199999 = 1583792081, still fits in an
    // int.
    std::string list;
    for (int i = 0; i < 200000; ++i) {
        list += "[host-" + std::to_string(i * 7919) + "]\nMAC=00-11-22-33-44-55\n";
    }
    std::size_t taken = 0;
    std::size_t checks = 0;
    // The last argument builds a RepeatCheck from the number of sections read so far. Counting its
    // calls shows whether the stream ever needed one, and for these distinct names it must not.
    SectionStream stream(
        {"MAC"}, list.size(), [&](const SectionValues&) { ++taken; },
        [&](std::size_t sectionsBefore) {
            ++checks;
            return std::make_unique<RepeatCheck>(std::vector<std::uint32_t>{}, sectionsBefore);
        });
    stream.Read(list, true);
    stream.Finish();
    EXPECT_EQ(taken, 200000u);
    EXPECT_EQ(checks, 0u);
}

// The name comes back in the file's CP1252 bytes, not as the UTF-8 that was asked for. Values
// follow the requested key order, with "" for the missing Subnet.
TEST(IniFileTest, FindSectionGivesTheNameAsTheFileSpellsIt) {
    TemporaryFolder folder;
    WriteBytes(folder / "rousebeam.ini", "[B\xFCro]\r\nMAC=1\r\n[lone]\r\n");
    TestList file(folder / "rousebeam.ini");
    std::optional<SectionValues> found = file.FindSection("b\xC3\xBCro", {"Subnet", "MAC"});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "B\xFCro");
    EXPECT_EQ(found->values, (Names{"", "1"}));
    EXPECT_TRUE(file.FindSection("LONE", {"MAC"}).has_value());  // a header without entries
}

}  // namespace
}  // namespace rousebeam

namespace rousebeam {
namespace {

// make puts a file, folder or nothing at the path.
struct StrictReadCase {
    const char* name;
    // Puts something at the list's path; nothing at all for a missing list.
    void (*make)(const std::string& path);
    int error;            // 0: read, ENOENT: nullopt, else EListReadException
    std::string message;  // the reason after "<path>: "
};

// The odd case is a byte order mark and 7 bytes, 9 in all. The even case, 16 bytes, decodes and
// reads.
const StrictReadCase kStrictReadCases[] = {
    {"Read", [](const std::string& path) { WriteBytes(path, "[a]\nMAC=1\nSubnet=2\n"); }, 0, ""},
    {"Missing", [](const std::string&) {}, ENOENT, ""},
    {"Folder", [](const std::string& path) { std::filesystem::create_directory(path); }, EISDIR,
     "is a folder, not a list"},
    {"Fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, EINVAL,
     "is not a regular file (a FIFO, device or socket is never opened)"},
    {"TooLarge",
     [](const std::string& path) {
         WriteBytes(path, "[a]\n");
         std::filesystem::resize_file(path, kMaxListFileBytes + 1);
     },
     EFBIG, "is larger than 64 MiB, too large for a list"},
    {"Utf16OfAnOddLength",
     [](const std::string& path) { WriteBytes(path, std::string("\xFF\xFE[\0a\0]\0x", 9)); },
     EILSEQ, "is UTF-16 with an odd number of bytes and cannot be decoded"},
    {"Utf16OfAnEvenLength",
     [](const std::string& path) {
         WriteBytes(path, std::string("\xFF\xFE[\0a\0]\0\n\0M\0=\0\x31\0", 16));
     },
     0, ""},
};

class StrictReadTest : public testing::TestWithParam<StrictReadCase> {};

// Every read of a store that throws for an unreadable list throws alike; the window's store
// reads each of these as a list without sections, as before.
TEST_P(StrictReadTest, TellsMissingFromUnreadable) {
    const StrictReadCase& c = GetParam();
    TemporaryFolder folder;
    const std::string path = folder / "rousebeam.ini";
    c.make(path);
    // A store built with UnreadableList::kThrows, unlike the default TestList below.
    const TestList store(path, {}, UnreadableList::kThrows);
    // Each read returns a count. For the Read case each must be 1, since only section "a" exists
    // and "b" is not found; for Missing each must be 0.
    const std::vector<std::pair<const char*, std::function<std::size_t()>>> reads = {
        {"ListSections", [&] { return store.ListSections().size(); }},
        {"ReadSections",
         [&] {
             return store.ReadSections({"MAC", "Subnet"}).size();
         }},
        {"FindSections",
         [&] {
             const auto found = store.FindSections({"a", "b"}, {"MAC"});
             return std::size_t(found[0].has_value()) + std::size_t(found[1].has_value());
         }},
        {"HasSection", [&] { return std::size_t(store.HasSection("a")); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        if (c.error == 0 || c.error == ENOENT) {
            EXPECT_EQ(read(), c.error == 0 ? 1u : 0u);
            // ReadListFileBytes reports the same 0 or ENOENT in its error field.
            EXPECT_EQ(ReadListFileBytes(path).error, c.error);
            continue;
        }
        // Every other case must throw EListReadException with "<path>: " and the reason, carrying
        // the case's errno.
        try {
            read();
            ADD_FAILURE() << "no EListReadException";
        } catch (const EListReadException& error) {
            EXPECT_EQ(error.Message(), path + ": " + c.message);
            EXPECT_EQ(error.Errno(), c.error);
        }
    }
    // The default store reads these lists as having no sections, except odd-length UTF-16, where
    // it still finds sections.
    if (c.error != 0 && c.error != ENOENT) {
        EXPECT_EQ(TestList(path).ListSections().empty(), c.error != EILSEQ);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, StrictReadTest, testing::ValuesIn(kStrictReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The one table of the store's failure texts, walked: the read's and the save's text of each
// errno, and the system's text for the rest.
struct FailureTextCase {
    const char* name;
    int error;
    std::string read;
    std::string save;
};

class FailureTextTest : public testing::TestWithParam<FailureTextCase> {};

// A read failure and a save failure get their own texts for the same errno. ETIMEDOUT reads with
// the system's text, but a save names the kListLockWait seconds waited. Errno 0 reads as "Success"
// and saves as "unknown error".
TEST_P(FailureTextTest, ReadAndSaveTexts) {
    EXPECT_EQ(ListReadFailureText(GetParam().error), GetParam().read);
    EXPECT_EQ(ListSaveFailureText(GetParam().error), GetParam().save);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailureTextTest,
    testing::Values(
        FailureTextCase{"Folder", EISDIR, "is a folder, not a list", "Is a directory"},
        FailureTextCase{"NotRegular", EINVAL,
                        "is not a regular file (a FIFO, device or socket is never opened)",
                        "Invalid argument"},
        FailureTextCase{"TooLarge", EFBIG, "is larger than 64 MiB, too large for a list",
                        "the list would be larger than 64 MiB"},
        FailureTextCase{"OddUtf16", EILSEQ,
                        "is UTF-16 with an odd number of bytes and cannot be decoded",
                        "its UTF-16 text would not be written back as it was"},
        FailureTextCase{"WaitedTooLong", ETIMEDOUT, "Connection timed out",
                        "another save held the list for more than " +
                            std::to_string(kListLockWait.count()) + " seconds"},
        FailureTextCase{"NoErrno", 0, "Success", "unknown error"},
        FailureTextCase{"Denied", EACCES, "Permission denied", "Permission denied"},
        FailureTextCase{"NotAFolder", ENOTDIR, "Not a directory", "Not a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rousebeam
