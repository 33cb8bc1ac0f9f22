// Arbitrary list contents and a run of machines written and removed in one plan: no crash, no
// sanitizer report, and the list reads as if each had been saved on its own by the reference
// planner (tests/support/ReferencePlanner.h), with the same answer for each of whether its
// name was there; a single edit leaves exactly the reference's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "StoreSupport.h"
#include "machines/MachineEdits.h"
#include "machines/MachineKeys.h"

namespace {

using namespace rousebeam;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(4096);
    const NewText newText = input.ConsumeBool() ? NewText::kCodePage1252 : NewText::kAsGiven;
    // Names from a few, so that edits meet each other and the list's sections.
    std::vector<std::string> names = ListSections(text);
    // Edits view their texts, which a deque keeps in place as more come.
    std::deque<std::string> texts;
    std::vector<MachineEdit> edits;
    while (edits.size() < 12 && input.remaining_bytes() > 0) {
        MachineEdit edit;
        edit.kind = input.ConsumeBool() ? MachineEdit::Kind::kWrite : MachineEdit::Kind::kRemove;
        if (!names.empty() && input.ConsumeBool()) {
            edit.name = texts.emplace_back(
                names[input.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)]);
        } else {
            edit.name = texts.emplace_back(input.ConsumeRandomLengthString(16));
            names.emplace_back(edit.name);
        }
        edit.mac = texts.emplace_back(input.ConsumeRandomLengthString(20));
        edit.subnet = texts.emplace_back(input.ConsumeRandomLengthString(20));
        edits.push_back(edit);
    }

    std::string expected = text;
    std::vector<bool> expectedFound;
    bool refused = false;
    for (const MachineEdit& edit : edits) {
        try {
            if (edit.kind == MachineEdit::Kind::kWrite) {
                expectedFound.push_back(HasSection(expected, edit.name));
                expected = WriteEntry(expected, edit.name, rousebeam::kMacKey, edit.mac, newText);
                expected =
                    WriteEntry(expected, edit.name, rousebeam::kSubnetKey, edit.subnet, newText);
            } else {
                std::optional<std::string> removed = RemoveSection(expected, edit.name);
                expectedFound.push_back(removed.has_value());
                expected = removed.value_or(expected);
            }
        } catch (const EIniFormatException&) {
            refused = true;
        }
    }
    std::vector<bool> found;
    rousebeam::Splices splices;
    try {
        splices = PlanMachineEdits(text, edits, newText, &found);
    } catch (const EIniFormatException&) {
        Require(refused);
        return 0;
    }
    Require(!refused);
    Require(found == expectedFound);
    // Line ends and quotes may be spelt otherwise where a removal took the first line or a
    // value went back to what it was; what reads is the same.
    const std::string planned = rousebeam::ApplySplices(text, splices);
    Require(edits.size() != 1 || planned == expected);
    const std::vector<Section> got = ReadSections(planned);
    const std::vector<Section> want = ReadSections(expected);
    Require(got.size() == want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        Require(got[i].name == want[i].name);
        Require(got[i].entries == want[i].entries);
    }
    return 0;
}
