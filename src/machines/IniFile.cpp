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
    if (encoding != ListEncoding::kBytes) {
        return Utf16ToText(bytes, encoding);
    }
    return bytes;  // moved: a conditional expression here would copy the whole list
}

// The same text in pieces of whole lines (ReadListFileInPieces); a UTF-16 list, converted
// whole, comes as one piece.
bool ReadListTextInPieces(const std::string& path, const ListPieceReader& consume) {
    bool isUtf16 = false;
    bool read = ReadListFileInPieces(path, [&](const ListPiece& piece) {
        if (piece.first && EncodingOf(piece.bytes) != ListEncoding::kBytes) {
            isUtf16 = true;
            return false;
        }
        return consume(piece);
    });
    if (!isUtf16) {
        return read;
    }
    std::string text = ReadListText(path);
    consume(ListPiece{text, true, text.size()});
    return true;
}

// The lines from the section's first header up to the next header: all that a read of one
// section needs, without holding the whole list.
std::string SectionText(const std::string& path, std::string_view section) {
    const list_text::NameMatcher name(section);
    ini::HeaderFilter filter(section);
    std::string text;
    bool found = false;
    bool read = ReadListTextInPieces(path, [&](const ListPiece& piece) {
        std::string_view rest = piece.bytes;
        if (!found) {
            if (!filter.MayHold(rest)) {
                return true;
            }
            std::optional<ini::LineSpan> header = ini::FindHeaderLine(rest, piece.first, &name);
            if (!header) {
                return true;
            }
            found = true;
            text.assign(rest.substr(header->begin, header->end - header->begin));
            rest.remove_prefix(header->end);
        }
        std::optional<ini::LineSpan> next = ini::FindHeaderLine(rest, false);
        text.append(rest.substr(0, next ? next->begin : rest.size()));
        return !next;
    });
    return read ? text : std::string();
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

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::vector<std::string> IniFile::ListSections() const {
    std::optional<ini::SectionLister> lister;
    bool read = ReadListTextInPieces(path_, [&](const ListPiece& piece) {
        if (!lister) {
            lister.emplace(piece.fileBytes);
        }
        lister->Read(piece.bytes, piece.first);
        return true;
    });
    return read && lister ? std::move(*lister).Names() : std::vector<std::string>();
}

bool IniFile::HasSection(std::string_view section) const {
    return ini::HasSection(SectionText(path_, section), section);
}

std::string IniFile::ReadEntry(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    std::string text = SectionText(path_, section);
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
    std::string text = SectionText(path_, section);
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
