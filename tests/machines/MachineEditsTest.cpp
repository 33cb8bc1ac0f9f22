#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "StoreSupport.h"
#include "machines/MachineEdits.h"
#include "machines/MachineKeys.h"

namespace rousebeam {
namespace {

using Kind = MachineEdit::Kind;

// Edits view their texts: every case spells them as literals.
MachineEdit Write(std::string_view name, std::string_view mac, std::string_view subnet) {
    return {Kind::kWrite, name, mac, subnet};
}

MachineEdit Remove(std::string_view name) {
    return {Kind::kRemove, name, {}, {}};
}

struct Applied {
    std::string text;
    std::vector<bool> found;
};

// The window's way: each machine a save of its own, MAC then Subnet.
Applied OneByOne(std::string text, const std::vector<MachineEdit>& edits, NewText newText) {
    Applied applied;
    for (const MachineEdit& edit : edits) {
        if (edit.kind == Kind::kWrite) {
            applied.found.push_back(HasSection(text, edit.name));
            text = WriteEntry(text, edit.name, kMacKey, edit.mac, newText);
            text = WriteEntry(text, edit.name, kSubnetKey, edit.subnet, newText);
        } else {
            std::optional<std::string> removed = RemoveSection(text, edit.name);
            applied.found.push_back(removed.has_value());
            text = removed.value_or(text);
        }
    }
    applied.text = std::move(text);
    return applied;
}

struct EditsCase {
    const char* name;
    std::vector<MachineEdit> edits;
};

const std::vector<std::string> kLists = {
    "",
    "[office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n[lab]\nMAC=001A2B3C4D5F\n"
    "Subnet=10.0.0.255\n",
    // CR LF without a final line end, keys in other cases, a key missing, a quoted value.
    "[Office]\r\nmac = \"00-1A-2B-3C-4D-5E\"\r\n; note\r\n\r\n[lab]\r\nSUBNET=10.0.0.255\r\n"
    "Other=1\r\n[pc]\r\nMAC=1",
    // A lone header, a repeated section, a byte order mark, comments after the last entry.
    "\xEF\xBB\xBF[lone]\n[pc]\nMAC=11\n# end of pc\n[PC]\nMAC=22\nSubnet=s\n[tail]\nk=v",
    // Code page 1252 names, one ending the text with a lone CR.
    "[B\xFCro]\rMAC=AA\rSubnet=b\r[caf\xE9]\rMAC=BB\r",
    // Neighbours, close enough for their changes to join, with their keys in either order.
    "[a]\nSubnet=s1\nMAC=m1\n[b]\nMAC=m2\nSubnet=s2\n[c]\nSubnet=s3\nMAC=m3\n[d]\nMAC=m4",
    // A line that opens with a byte order mark, first once the section before it goes.
    "[pc]\nMAC=11\n\xEF\xBB\xBF[x]\n[lab]\nMAC=22\n",
};

class MachineEditsTest : public testing::TestWithParam<EditsCase> {};

// One plan for all edits writes what the edits saved one by one would, byte for byte, and
// tells for each what it found.
TEST_P(MachineEditsTest, PlansWhatOneSaveEachWouldWrite) {
    for (NewText newText : {NewText::kAsGiven, NewText::kCodePage1252}) {
        for (const std::string& list : kLists) {
            SCOPED_TRACE(list);
            const Applied expected = OneByOne(list, GetParam().edits, newText);
            std::vector<bool> found;
            const Splices splices = PlanMachineEdits(list, GetParam().edits, newText, &found);
            EXPECT_EQ(ApplySplices(list, splices), expected.text);
            EXPECT_EQ(found, expected.found);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineEditsTest,
    testing::Values(
        EditsCase{"Nothing", {}},
        EditsCase{"AddOne", {Write("new", "00:11:22:33:44:55", "10.1.1.255")}},
        EditsCase{"UpdateInOtherCase",
                  {Write("OFFICE", "00-00-00-00-00-01", "h"), Write("Lab", "x", "y")}},
        EditsCase{"SameValuesKeepTheirLines",
                  {Write("office", "00-1A-2B-3C-4D-5E", "192.168.1.255")}},
        EditsCase{"IntoLoneHeaderAndRepeatedSection",
                  {Write("lone", "m1", "s1"), Write("pc", "m2", "s2"), Write("tail", "m", "s")}},
        EditsCase{"ManyNewInOrder",
                  {Write("b", "1", "1"), Write("a", "2", "2"), Write("office", "3", "3"),
                   Write("c", "4", "4")}},
        EditsCase{"RepeatedNameTakesItsLastTexts",
                  {Write("n", "1", "1"), Write("m", "2", "2"), Write("N", "3", "3"),
                   Write("lab", "4", "4"), Write("LAB", "5", "5")}},
        EditsCase{"QuotesAndBlanks",
                  {Write(" padded ", " 'm' ", "\"s\""), Write("iMac 27\"", "m", "s"),
                   Write("", "empty", "name"), Write("a]b;c", "=", "#")}},
        EditsCase{"Cp1252AndUtf8Names",
                  {Write("B\xC3\xBCro", "n1", "\xC3\xA9"), Write("\xC3\xA9t\xC3\xA9", "n2", "s"),
                   Write("\xE2\x82\xAC", "n3", "s"), Write("\xCE\xA9", "n4", "s")}},
        EditsCase{"RemoveEveryRepeatAndMissing",
                  {Remove("pc"), Remove("missing"), Remove("OFFICE"), Remove("lone")}},
        EditsCase{"RemoveAllThenTail", {Remove("tail"), Remove("lab"), Remove("caf\xC3\xA9")}},
        EditsCase{"AddThenRemove", {Write("x", "1", "1"), Remove("X"), Write("y", "2", "2")}},
        EditsCase{"NeighboursInEitherKeyOrder",
                  {Write("c", "x3", "y3"), Write("a", "x1", "y1"), Write("b", "x2", "y2"),
                   Write("D", "x4", "y4")}},
        EditsCase{"RemovedBetweenUpdated",
                  {Write("a", "x1", "s1"), Remove("b"), Write("c", "m3", "y3"), Remove("d")}},
        EditsCase{"RemoveThenAddAgainAtTheEnd",
                  {Remove("office"), Remove("pc"), Write("z", "1", "1"), Write("Office", "2", "2"),
                   Write("pc", "3", "3"), Write("OFFICE", "4", "4")}}),
    [](const auto& info) { return info.param.name; });

TEST(MachineEditsRefusalTest, RefusesALineBreakBeforePlanningAnything) {
    const std::vector<std::vector<MachineEdit>> refused = {
        {Write("ok", "1", "1"), Write("a\nb", "1", "1")},
        {Write("ok", "1\r", "1")},
        {Write("ok", "1", "\n")},
    };
    for (const auto& edits : refused) {
        EXPECT_THROW(PlanMachineEdits("[ok]\nMAC=1\n", edits), EIniFormatException);
    }
    // A name with a line break cannot be saved, so removing it only finds nothing.
    std::vector<bool> found;
    EXPECT_TRUE(PlanMachineEdits("[a]\nk=v\n", {Remove("a\nb")}, {}, &found).empty());
    EXPECT_EQ(found, std::vector<bool>{false});
}

// A long run of neighbours updated together, more than one joined splice holds, writes what
// one save each would.
TEST(MachineEditsRunTest, LongRunOfNeighboursWritesWhatOneSaveEachWould) {
    std::string list;
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.push_back("machine " + std::to_string(i));
        list += "[" + names.back() + "]\nMAC=00-00-00-00-00-01\nSubnet=10.0.0.255\n";
    }
    std::vector<MachineEdit> edits;
    for (int i = 0; i < 600; ++i) {
        edits.push_back(Write(names[static_cast<std::size_t>(i)],
                              i % 3 == 0 ? "00-00-00-00-00-01" : "00:11:22:33:44:55",
                              i % 5 == 0 ? "10.0.0.255" : "10.1.255.255"));
    }
    std::vector<bool> found;
    const Splices splices = PlanMachineEdits(list, edits, NewText::kAsGiven, &found);
    const Applied expected = OneByOne(list, edits, NewText::kAsGiven);
    EXPECT_EQ(ApplySplices(list, splices), expected.text);
    EXPECT_EQ(found, expected.found);
    EXPECT_GT(splices.size(), 1u);
}

// Every splice of one edit of many in a large list stays in place: a plan for one machine is a
// few small splices, not a copy of the list.
TEST(MachineEditsSizeTest, TouchesOnlyTheLinesOfTheEditedMachines) {
    std::string list;
    for (int i = 0; i < 20000; ++i) {
        list += "[m" + std::to_string(i) + "]\nMAC=1\nSubnet=2\n";
    }
    const Splices splices = PlanMachineEdits(
        list, {Write("M17", "3", "2"), Remove("m19999"), Write("n", "4", "5")});
    ASSERT_EQ(splices.size(), 3u);
    std::size_t changed = 0;
    for (const Splice& splice : splices) {
        changed += splice.end - splice.begin + splice.insert.size();
    }
    EXPECT_LT(changed, 64u);
}

}  // namespace
}  // namespace rousebeam
