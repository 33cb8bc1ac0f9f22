// Reads of a list in pieces through one small buffer: the same bytes and the same answers as a
// read of the whole file, whatever the line ends and wherever the pieces are cut.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/HeaderFilter.h"
#include "machines/IniFile.h"
#include "machines/ListEncoding.h"
#include "machines/ListFile.h"
#include "machines/SectionReaders.h"

namespace rousebeam {
namespace {

using testing_files::TemporaryFolder;
using testing_files::WriteBytes;

struct Pieces {
    std::vector<std::string> bytes;
    std::vector<bool> first;
    bool read = false;
};

Pieces ReadPieces(const std::string& path) {
    Pieces pieces;
    pieces.read = ReadListFileInPieces(path, [&](const ListPiece& piece) {
        pieces.bytes.emplace_back(piece.bytes);
        pieces.first.push_back(piece.first);
        return true;
    });
    return pieces;
}

std::string Joined(const Pieces& pieces) {
    std::string joined;
    for (const std::string& piece : pieces.bytes) {
        joined += piece;
    }
    return joined;
}

// Sections of varied length, so that the cuts between pieces fall on every kind of line.
std::string LargeList(std::string_view lineEnd, int machines) {
    std::string text;
    for (int i = 0; i < machines; ++i) {
        text += "[machine-" + std::to_string(i) + "]";
        text += lineEnd;
        text += "MAC=00-1A-2B-3C-4D-" + std::to_string(i % 100) + std::string(i % 7, ' ');
        text += lineEnd;
        if (i % 3 == 0) {
            text += "; note " + std::string(i % 50, 'n');
            text += lineEnd;
        }
        text += "Subnet=10.0." + std::to_string(i % 250) + ".255";
        text += lineEnd;
    }
    return text;
}

struct PieceCase {
    const char* name;
    std::string text;
};

class PieceReadTest : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceReadTest, PiecesAreWholeLinesOfTheFile) {
    TemporaryFolder folder;
    const std::string path = folder / "rousebeam.ini";
    WriteBytes(path, GetParam().text);
    Pieces pieces = ReadPieces(path);
    ASSERT_TRUE(pieces.read);
    EXPECT_EQ(Joined(pieces), ReadListFileBytes(path).bytes);
    EXPECT_EQ(Joined(pieces), GetParam().text);
    ASSERT_FALSE(pieces.bytes.empty());
    for (std::size_t i = 0; i < pieces.bytes.size(); ++i) {
        EXPECT_EQ(pieces.first[i], i == 0);
        if (i + 1 < pieces.bytes.size()) {
            const std::string& piece = pieces.bytes[i];
            ASSERT_FALSE(piece.empty());
            const char last = piece.back();
            EXPECT_TRUE(last == '\n' || last == '\r') << "piece " << i;
            // A CR LF is never split between two pieces.
            EXPECT_FALSE(last == '\r' && pieces.bytes[i + 1].front() == '\n') << "piece " << i;
        }
    }
}

// Every read of one section answers as the same read of the whole text does, above all for the
// sections on either side of a cut between pieces.
TEST_P(PieceReadTest, ReadsAgreeWithTheWholeText) {
    TemporaryFolder folder;
    const std::string path = folder / "rousebeam.ini";
    const std::string& text = GetParam().text;
    WriteBytes(path, text);
    TestList file(path);
    const std::vector<std::string> names = ListSections(text);
    EXPECT_EQ(file.ListSections(), names);

    std::vector<std::string> checked = {"missing", "MACHINE-0"};
    if (!names.empty()) {
        checked.push_back(names.back());
    }
    std::size_t offset = 0;
    for (const std::string& piece : ReadPieces(path).bytes) {
        offset += piece.size();
        // The section whose lines reach the cut, and the one after it.
        std::size_t header = text.rfind("[machine-", offset == 0 ? 0 : offset - 1);
        if (header != std::string::npos) {
            std::size_t close = text.find(']', header);
            checked.push_back(text.substr(header + 1, close - header - 1));
        }
        std::size_t next = text.find("[machine-", offset);
        if (next != std::string::npos) {
            checked.push_back(text.substr(next + 1, text.find(']', next) - next - 1));
        }
    }
    for (const std::string& name : checked) {
        SCOPED_TRACE(name);
        EXPECT_EQ(file.HasSection(name), HasSection(text, name));
        for (const char* key : {"MAC", "Subnet", "note"}) {
            std::optional<std::string_view> value = ReadEntry(text, name, key);
            EXPECT_EQ(file.ReadEntry(name, key, "-"),
                      value && !value->empty() ? CutToReadLimit(*value) : "-");
        }
        std::optional<Section> whole = FindSection(text, name);
        std::optional<SectionValues> found = file.FindSection(name, {"Subnet", "MAC"});
        ASSERT_EQ(found.has_value(), whole.has_value());
        if (found) {
            EXPECT_EQ(found->name, whole->name);
        }
    }

    // Several names in one read, a few or many (each looked for in every piece, or looked up
    // per header): for each, its first section as a parse of the whole text has it.
    const std::vector<std::string> few(checked.begin(),
                                       checked.begin() + std::min<std::size_t>(checked.size(), 3));
    for (const std::vector<std::string>& sought : {few, checked}) {
        const std::vector<std::optional<SectionValues>> found =
            file.FindSections(sought, {"Subnet", "MAC"});
        ASSERT_EQ(found.size(), sought.size());
        for (std::size_t i = 0; i < sought.size(); ++i) {
            SCOPED_TRACE(sought[i] + " among " + std::to_string(sought.size()));
            const std::optional<Section> whole = FindSection(text, sought[i]);
            ASSERT_EQ(found[i].has_value(), whole.has_value());
            if (!whole) {
                continue;
            }
            EXPECT_EQ(found[i]->name, whole->name);
            std::vector<std::string> values;
            for (std::string_view key : {"Subnet", "MAC"}) {
                std::optional<std::string_view> value = ReadEntry(text, sought[i], key);
                values.emplace_back(value ? CutToReadLimit(*value) : std::string_view());
            }
            EXPECT_EQ(found[i]->values, values);
        }
    }
}

const std::string kLongLine = "[long]\nMAC=" + std::string(200 * 1024, 'x') + "\n";

INSTANTIATE_TEST_SUITE_P(
    LineEnds, PieceReadTest,
    testing::Values(PieceCase{"Empty", ""}, PieceCase{"Small", "[a]\nMAC=1\nSubnet=s"},
                    PieceCase{"Lf", LargeList("\n", 6000)},
                    PieceCase{"CrLf", LargeList("\r\n", 6000)},
                    PieceCase{"LoneCr", LargeList("\r", 6000)},
                    PieceCase{"ByteOrderMark", "\xEF\xBB\xBF" + LargeList("\n", 3000)},
                    PieceCase{"NoLineEndAtTheEnd", LargeList("\n", 4000) + "[last]\nMAC=9"},
                    PieceCase{"LineLongerThanAPiece",
                              LargeList("\n", 1000) + kLongLine + LargeList("\r\n", 1000)}),
    [](const auto& info) { return info.param.name; });

// A list cut short or replaced while it is read ends the read early or keeps reading the old
// file: never a crash, never a piece that is not whole lines of one file.
TEST(PieceReadTest, ListTruncatedOrReplacedWhileRead) {
    TemporaryFolder folder;
    const std::string path = folder / "rousebeam.ini";
    const std::string text = LargeList("\n", 8000);
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "truncated");
        WriteBytes(path, text);
        std::string joined;
        bool read = ReadListFileInPieces(path, [&](const ListPiece& piece) {
            if (piece.first) {
                if (replace) {
                    WriteBytes(folder / "new.ini", "[new]\nMAC=1\n");
                    std::filesystem::rename(folder / "new.ini", path);
                } else {
                    std::filesystem::resize_file(path, 10);
                }
            }
            joined += piece.bytes;
            return true;
        });
        EXPECT_TRUE(read);
        if (replace) {
            EXPECT_EQ(joined, text);
        } else {
            EXPECT_LT(joined.size(), text.size());
            EXPECT_EQ(joined, text.substr(0, joined.size()));
        }
    }
}

struct FilterCase {
    const char* name;
    std::string piece;
    bool mayHold;
};

class HeaderFilterTest : public testing::TestWithParam<FilterCase> {};

// Never turns down a piece that holds a header of the name, in any spelling that names the
// same machine; turns down one where the name's ASCII part stands nowhere.
TEST_P(HeaderFilterTest, TurnsDownOnlyPiecesWithoutTheName) {
    const FilterCase& c = GetParam();
    HeaderFilter filter("B\xC3\xBCro-Lab 7");
    EXPECT_EQ(filter.MayHold(c.piece), c.mayHold);
    // A piece that may hold the header is one whose header the parse then finds, and back.
    EXPECT_EQ(HoldsHeaderOf(c.piece, true, "B\xC3\xBCro-Lab 7"), c.mayHold);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, HeaderFilterTest,
    testing::Values(FilterCase{"Utf8", "[x]\n[B\xC3\xBCro-Lab 7]\nMAC=1\n", true},
                    FilterCase{"OtherCase", "[b\xC3\xBCRO-LAB 7]\n", true},
                    FilterCase{"CodePage1252", "[B\xFCro-lab 7]\r", true},
                    FilterCase{"BlanksAround", "[ b\xC3\xBCro-lab 7 ]\r\n", true},
                    FilterCase{"RunCutByTheEnd", "[x]\nMAC=ro-Lab ", false},
                    FilterCase{"OnlyPartOfTheRun", "[ro-Lab 8]\n[o-Lab 7]\n", false},
                    FilterCase{"Nothing", "", false}),
    [](const auto& info) { return info.param.name; });

// The filter looks at sixteen places at a time: a header anywhere, across those blocks' ends
// and in the last places of a piece, is still seen, and near misses are still turned down.
TEST(PieceReadTest, HeaderFilterSeesTheNameAtEveryPlace) {
    const HeaderFilter filter("Machine 100000");
    for (std::size_t filler = 0; filler < 40; ++filler) {
        const std::string before(filler, 'x');
        EXPECT_TRUE(filter.MayHold(before + "\n[mACHINE 100000]")) << filler;
        EXPECT_TRUE(filter.MayHold(before + "\n[Machine 100000]\n" + before)) << filler;
        EXPECT_FALSE(filter.MayHold(before + "\n[Machine 100001]\n[achine 100000]\n" + before))
            << filler;
    }
}

TEST(PieceReadTest, ReaderThatNeedsNoMoreStopsTheRead) {
    TemporaryFolder folder;
    const std::string path = folder / "rousebeam.ini";
    WriteBytes(path, LargeList("\n", 8000));
    int pieces = 0;
    EXPECT_TRUE(ReadListFileInPieces(path, [&](const ListPiece&) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2);
}

}  // namespace
}  // namespace rousebeam
