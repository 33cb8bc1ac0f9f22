// Arbitrary list contents and a run of writes and removals, new text as given or in code page
// 1252: no crash, no sanitizer report, each written value shows as given, and each change
// leaves every other section reading as before. The same contents also go through the text
// rule and, as UTF-16, through the conversion that must give back every byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "StoreSupport.h"
#include "machines/HeaderFilter.h"
#include "machines/ListEncoding.h"
#include "machines/MachineEdits.h"
#include "machines/MachineNames.h"
#include "machines/SectionReaders.h"

namespace {

using namespace rousebeam;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::vector<std::string> Others(const std::vector<std::string>& names, std::string_view section) {
    std::vector<std::string> others;
    for (const std::string& name : names) {
        if (!SameMachineName(name, section)) {
            others.push_back(name);
        }
    }
    return others;
}

void RequireOthersUnchanged(std::string_view before, std::string_view after,
                            const std::vector<std::string>& others) {
    for (const std::string& name : others) {
        Require(ReadSection(before, name) == ReadSection(after, name));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::string text = input.ConsumeRandomLengthString(4096);
    for (int step = 0; step < 8 && input.remaining_bytes() > 0; ++step) {
        std::string section = input.ConsumeRandomLengthString(24);
        std::vector<std::string> names = ListSections(text);
        std::vector<std::string> others = Others(names, section);

        if (input.ConsumeBool()) {
            std::optional<std::string> after = RemoveSection(text, section);
            if (!after) {
                Require(others.size() == names.size());
                continue;
            }
            Require(ListSections(*after) == others);
            RequireOthersUnchanged(text, *after, others);
            text = std::move(*after);
            continue;
        }

        std::string key = input.ConsumeRandomLengthString(12);
        std::string value = input.ConsumeRandomLengthString(48);
        const NewText newText = input.ConsumeBool() ? NewText::kCodePage1252 : NewText::kAsGiven;
        auto spelled = [newText](const std::string& s) {
            return newText == NewText::kCodePage1252 ? ForCodePage1252List(s) : s;
        };
        std::string after;
        try {
            after = WriteEntry(text, section, key, value, newText);
        } catch (const EIniFormatException&) {
            Require((section + key + value).find_first_of("\r\n") != std::string::npos ||
                    key.find('=') != std::string::npos);
            continue;
        }
        // The value reads back as given or in the code page, which shows the same.
        std::optional<std::string_view> read = ReadEntry(after, section, key);
        Require(read == std::optional<std::string_view>(value) ||
                read == std::optional<std::string_view>(spelled(value)));
        Require(ShownText(*read) == ShownText(value));
        Require(HasSection(after, section));
        std::vector<std::string> listed = ListSections(after);
        if (others.size() == names.size()) {
            names.push_back(spelled(section));
        }
        Require(listed == names);
        RequireOthersUnchanged(text, after, others);
        text = std::move(after);
    }
    std::vector<Section> sections = ReadSections(text);
    std::vector<std::string> listed = ListSections(text);
    Require(sections.size() == listed.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Require(sections[i].name == listed[i]);
        Require(ReadSection(text, listed[i]) == sections[i].entries);
    }

    // Read in pieces of whole lines, one line each: the same names, and no piece that holds a
    // header of a name turned down by the name's filter.
    std::vector<std::string_view> pieces;
    for (std::size_t begin = 0, end; begin < text.size(); begin = end) {
        end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        pieces.push_back(std::string_view(text).substr(begin, end - begin));
    }
    SectionLister lister(text.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        lister.Read(pieces[i], i == 0);
    }
    Require(std::move(lister).Names() == listed);
    for (const std::string& name : listed) {
        HeaderFilter filter(name);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Require(filter.MayHold(pieces[i]) || !HoldsHeaderOf(pieces[i], i == 0, name));
        }
    }

    std::string_view cut = CutToReadLimit(text);
    Require(cut.size() <= kReadValueLimit && text.starts_with(cut));

    std::string shown = ShownText(text);
    Require(IsUtf8(shown));
    Require(StoredText(shown, text) == text);
    Require(SameMachineName(text, shown));
    // New text in a code page 1252 list shows as typed.
    Require(ShownText(ForCodePage1252List(shown)) == shown);
    if (text.size() % 2 == 0) {
        Require(rousebeam::Utf16RoundTrips("\xFF\xFE" + text));
        Require(rousebeam::Utf16RoundTrips("\xFE\xFF" + text));
    }
    return 0;
}
