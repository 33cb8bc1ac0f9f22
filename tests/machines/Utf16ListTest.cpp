/*
 * Checks that the machine list store reads and edits lists saved as UTF-16 in either byte order.
 * Each test writes the list's bytes, goes through TestList, and compares the whole file, so any
 * edit must keep the encoding, the CRLF line ends and every untouched line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"

namespace rousebeam {
namespace {

using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::Utf16File;
using testing_files::WriteBytes;
using Names = std::vector<std::string>;

const std::u16string kList =
    u"; Rechner\r\n[B\u00fcro]\r\nMAC=00-11-22-33-44-55\r\nSubnet=192.168.1.255\r\n"
    u"[lab \U0001F600]\r\nMAC='00-11-22-33-44-66'\r\n";

class Utf16ListTest : public testing::TestWithParam<bool> {
protected:
    // true picks little-endian and false big-endian, as the instance names show.
    std::string File(std::u16string_view text) const { return Utf16File(text, GetParam()); }

    TemporaryFolder folder_;
    std::string path_ = folder_ / "rousebeam.ini";
};

TEST_P(Utf16ListTest, ReadsAsWindowsDoes) {
    WriteBytes(path_, File(kList));
    TestList file(path_);
    EXPECT_EQ(file.ListSections(), (Names{"B\xC3\xBCro", "lab \xF0\x9F\x98\x80"}));
    // Section names match regardless of case, and that includes the non-ASCII letter.
    EXPECT_TRUE(file.HasSection("b\xC3\xBCRO"));
    EXPECT_EQ(file.ReadEntry("b\xC3\xBCro", "Subnet", ""), "192.168.1.255");
    // Single quotes around a value are dropped on reading.
    EXPECT_EQ(file.ReadEntry("lab \xF0\x9F\x98\x80", "MAC", ""), "00-11-22-33-44-66");
}

TEST_P(Utf16ListTest, SavesKeepTheEncodingAndEveryOtherLine) {
    WriteBytes(path_, File(kList));
    TestList file(path_);
    // The stored section is found even though the case differs, so only its MAC line changes; the
    // next call appends a new section at the end.
    file.WriteMachine("b\xC3\xBCro", "AA-BB", "192.168.1.255");
    file.WriteMachine("Caf\xC3\xA9", "1", "s");
    EXPECT_EQ(ReadBytes(path_),
              File(u"; Rechner\r\n[B\u00fcro]\r\nMAC=AA-BB\r\nSubnet=192.168.1.255\r\n"
                   u"[lab \U0001F600]\r\nMAC='00-11-22-33-44-66'\r\n[Caf\u00e9]\r\nMAC=1\r\n"
                   u"Subnet=s\r\n"));
    // Removing takes out the section's header and both of its entries but keeps the comment above
    // it.
    file.RemoveMachine("B\xC3\xBCro");
    EXPECT_EQ(ReadBytes(path_), File(u"; Rechner\r\n[lab \U0001F600]\r\nMAC='00-11-22-33-44-66'"
                                     u"\r\n[Caf\u00e9]\r\nMAC=1\r\nSubnet=s\r\n"));
}

// A surrogate without its partner is not text, but the line holding it must survive a save.
TEST_P(Utf16ListTest, KeepsAStraySurrogate) {
    std::u16string list = u";";
    list += char16_t{0xD800};
    list += u"\r\n[a]\r\nMAC=1\r\n";
    WriteBytes(path_, File(list));
    TestList(path_).WriteMachine("a", "1", "s");
    EXPECT_EQ(ReadBytes(path_), File(list + u"Subnet=s\r\n"));
}

// An odd byte count is not whole UTF-16. The save throws and leaves the file as it was, yet
// reading still works.
TEST_P(Utf16ListTest, OddLengthIsNotRewritten) {
    const std::string bytes = File(u"[a]\r\nMAC=1\r\n") + "x";
    WriteBytes(path_, bytes);
    EXPECT_THROW(TestList(path_).WriteMachine("a", "2", "s"), EIniFileException);
    EXPECT_EQ(ReadBytes(path_), bytes);
    EXPECT_EQ(TestList(path_).ReadEntry("a", "MAC", ""), "1");
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, Utf16ListTest, testing::Bool(), [](const auto& info) {
    return info.param ? "LittleEndian" : "BigEndian";
});

}  // namespace
}  // namespace rousebeam
