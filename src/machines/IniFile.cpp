#include "machines/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "machines/ListEncoding.h"
#include "machines/ListFile.h"
#include "machines/ListText.h"

namespace rousebeam {
namespace {

// The list's text as the engine reads it: UTF-16 lists converted, all others as they are.
std::string ReadListText(const std::string& path) {
    std::string bytes = ReadListFile(path);
    ListEncoding encoding = EncodingOf(bytes);
    return encoding == ListEncoding::kBytes ? bytes : Utf16ToText(bytes, encoding);
}

// The keys' values as ReadEntry reads them: the first entry of each key, cut; empty if none.
SectionValues ValuesOf(const ini::Section& section, std::initializer_list<std::string_view> keys) {
    SectionValues result{std::string(section.name), {}};
    for (std::string_view key : keys) {
        auto entry = std::find_if(section.entries.begin(), section.entries.end(),
                                  [&](const auto& e) { return list_text::SameName(e.first, key); });
        result.values.emplace_back(entry == section.entries.end()
                                       ? std::string_view()
                                       : ini::CutToReadLimit(entry->second));
    }
    return result;
}

}  // namespace

IniFile::IniFile(std::string path, GiveUpWaiting giveUp)
    : path_(std::move(path)), giveUp_(std::move(giveUp)) {}

std::vector<std::string> IniFile::ListSections() const {
    return ini::ListSections(ReadListText(path_));
}

bool IniFile::HasSection(std::string_view section) const {
    return ini::HasSection(ReadListText(path_), section);
}

std::string IniFile::ReadEntry(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    std::string text = ReadListText(path_);
    std::optional<std::string_view> value = ini::ReadEntry(text, section, key);
    return std::string(value ? ini::CutToReadLimit(*value) : defaultValue);
}

std::vector<SectionValues> IniFile::ReadSections(
    std::initializer_list<std::string_view> keys) const {
    std::string text = ReadListText(path_);
    std::vector<SectionValues> result;
    for (const ini::Section& section : ini::ReadSections(text)) {
        result.push_back(ValuesOf(section, keys));
    }
    return result;
}

std::optional<SectionValues> IniFile::FindSection(
    std::string_view section, std::initializer_list<std::string_view> keys) const {
    std::string text = ReadListText(path_);
    std::optional<ini::Section> found = ini::FindSection(text, section);
    return found ? std::optional(ValuesOf(*found, keys)) : std::nullopt;
}

void IniFile::WriteEntry(std::string_view section, std::string_view key, std::string_view value) {
    Rewrite([&](std::string_view text) { return ini::PlanWriteEntry(text, section, key, value); });
}

void IniFile::RemoveSection(std::string_view section) {
    Rewrite([&](std::string_view text) { return ini::PlanRemoveSection(text, section); });
}

void IniFile::Rewrite(const ListFileChange& change) {
    // A UTF-16 list is changed as text and written back whole in its own encoding, never with
    // single-byte lines mixed in. One whose bytes would not come back the same is not touched.
    auto changeInItsEncoding = [&](std::string_view bytes) -> Splices {
        ListEncoding encoding = EncodingOf(bytes);
        if (encoding == ListEncoding::kBytes) {
            return change(bytes);
        }
        if (!Utf16RoundTrips(bytes)) {
            throw EIniFileException("Unable to write to " + path_, ListFileStep::kRead, EILSEQ);
        }
        std::string text = Utf16ToText(bytes, encoding);
        Splices splices = change(text);
        if (splices.empty()) {
            return splices;
        }
        return {Splice{0, bytes.size(), TextToUtf16(ApplySplices(text, splices), encoding)}};
    };
    if (std::optional<ListFileFailure> failure =
            RewriteListFile(path_, changeInItsEncoding, giveUp_)) {
        throw EIniFileException("Unable to write to " + path_, failure->step, failure->error);
    }
}

}  // namespace rousebeam
