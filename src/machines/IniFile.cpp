#include "machines/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "machines/ListEncoding.h"
#include "machines/ListFile.h"

namespace rousebeam {
namespace {

// The list's text as the engine reads it: UTF-16 lists converted, all others as they are.
std::string TextOfListBytes(std::string bytes) {
    ListEncoding encoding = EncodingOf(bytes);
    return encoding == ListEncoding::kBytes ? bytes : Utf16ToText(bytes, encoding);
}

std::string ReadListText(const std::string& path) {
    return TextOfListBytes(ReadListFile(path));
}

// The keys' values as ReadEntry reads them: the first entry of each key, cut; empty if none.
SectionValues ValuesOf(const ini::Section& section, std::initializer_list<std::string_view> keys) {
    SectionValues result{std::string(section.name), {}};
    for (std::string_view key : keys) {
        auto entry = std::find_if(section.entries.begin(), section.entries.end(),
                                  [&](const auto& e) { return ini::SameName(e.first, key); });
        result.values.emplace_back(entry == section.entries.end()
                                       ? std::string_view()
                                       : ini::CutToReadLimit(entry->second));
    }
    return result;
}

std::vector<SectionValues> SectionsOf(std::string_view text,
                                      std::initializer_list<std::string_view> keys) {
    std::vector<SectionValues> result;
    for (const ini::Section& section : ini::ReadSections(text)) {
        result.push_back(ValuesOf(section, keys));
    }
    return result;
}

}  // namespace

std::string ListReadFailureText(int error) {
    switch (error) {
        case EISDIR:
            return "is a folder, not a list";
        case EINVAL:
            return "is not a regular file (a FIFO, device or socket is never opened)";
        case EFBIG:
            return "is larger than " + std::to_string(kMaxListFileBytes >> 20) +
                   " MiB, too large for a list";
        case EILSEQ:
            return "is UTF-16 with an odd number of bytes and cannot be decoded";
        default:
            return std::strerror(error);
    }
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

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
    return SectionsOf(ReadListText(path_), keys);
}

std::optional<std::vector<SectionValues>> IniFile::ReadSectionsStrictly(
    std::initializer_list<std::string_view> keys) const {
    ListFileBytes read = ReadListFileBytes(path_);
    if (read.error == ENOENT) {
        return std::nullopt;
    }
    // The window reads such a list without its last byte; a reader that must not guess fails.
    if (read.error == 0 && EncodingOf(read.bytes) != ListEncoding::kBytes &&
        read.bytes.size() % 2 != 0) {
        read.error = EILSEQ;
    }
    if (read.error != 0) {
        throw EListReadException(path_ + ": " + ListReadFailureText(read.error), read.error);
    }
    return SectionsOf(TextOfListBytes(std::move(read.bytes)), keys);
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
    if (std::optional<ListFileFailure> failure = RewriteListFile(path_, changeInItsEncoding)) {
        throw EIniFileException("Unable to write to " + path_, failure->step, failure->error);
    }
}

}  // namespace rousebeam
