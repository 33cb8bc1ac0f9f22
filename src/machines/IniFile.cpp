#include "machines/IniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "machines/ListEncoding.h"
#include "machines/ListFile.h"

namespace rousebeam {
namespace {

// The list's text as the engine reads it: UTF-16 lists converted, all others as they are.
std::string TextOfListBytes(std::string bytes) {
    ListEncoding encoding = EncodingOf(bytes);
    if (encoding != ListEncoding::kBytes) {
        return Utf16ToText(bytes, encoding);
    }
    return bytes;  // moved: a conditional expression here would copy the whole list
}

std::string ReadListText(const std::string& path) {
    return TextOfListBytes(ReadListFile(path));
}

// The same text in pieces of whole lines (ReadListFileInPieces); a UTF-16 list, converted
// whole, comes as one piece, and isUtf16 says so.
bool ReadListTextInPieces(const std::string& path, const ListPieceReader& consume,
                          int* error = nullptr, bool* isUtf16 = nullptr) {
    bool utf16 = false;
    bool read = ReadListFileInPieces(
        path,
        [&](const ListPiece& piece) {
            if (piece.first && EncodingOf(piece.bytes) != ListEncoding::kBytes) {
                utf16 = true;
                return false;
            }
            return consume(piece);
        },
        error);
    if (isUtf16 != nullptr) {
        *isUtf16 = utf16;
    }
    if (!utf16) {
        return read;
    }
    std::string text = ReadListText(path);
    consume(ListPiece{text, true, text.size()});
    return true;
}

// The lines of the sections of these names, each from its header up to the next header, in
// file order: all that a read of those sections needs, without holding the list. With one name
// only its first section is wanted, and the read stops there.
std::string SectionsText(const std::string& path, const std::vector<std::string_view>& names,
                         int* error = nullptr, bool* isUtf16 = nullptr) {
    std::vector<MachineNameMatcher> matchers;
    std::vector<HeaderFilter> filters;
    matchers.reserve(names.size());
    filters.reserve(names.size());
    for (std::string_view name : names) {
        matchers.emplace_back(name);
        filters.emplace_back(name);
    }
    const bool firstOnly = names.size() == 1;
    std::string text;
    bool inSection = false;
    bool read = ReadListTextInPieces(
        path,
        [&](const ListPiece& piece) {
            std::string_view rest = piece.bytes;
            bool atTextStart = piece.first;
            for (;;) {
                if (inSection) {
                    std::optional<LineSpan> next = FindHeaderLine(rest, atTextStart);
                    text.append(rest.substr(0, next ? next->begin : rest.size()));
                    if (!next) {
                        return true;
                    }
                    if (firstOnly) {
                        return false;
                    }
                    inSection = false;
                    rest.remove_prefix(next->begin);
                    atTextStart = false;
                }
                std::optional<LineSpan> header;
                for (std::size_t i = 0; i < names.size(); ++i) {
                    if (!filters[i].MayHold(rest)) {
                        continue;
                    }
                    std::optional<LineSpan> found =
                        FindHeaderLine(rest, atTextStart, &matchers[i]);
                    if (found && (!header || found->begin < header->begin)) {
                        header = found;
                    }
                }
                if (!header) {
                    return true;
                }
                text.append(rest.substr(header->begin, header->end - header->begin));
                rest.remove_prefix(header->end);
                atTextStart = false;
                inSection = true;
            }
        },
        error, isUtf16);
    return read ? text : std::string();
}

std::string SectionText(const std::string& path, std::string_view section) {
    return SectionsText(path, {section});
}

// The keys' values as ReadEntry reads them: the first entry of each key, cut; empty if none.
SectionValues ValuesOf(const Section& section, std::initializer_list<std::string_view> keys) {
    SectionValues result{std::string(section.name), {}};
    for (std::string_view key : keys) {
        auto entry = std::find_if(section.entries.begin(), section.entries.end(),
                                  [&](const auto& e) { return SameMachineName(e.first, key); });
        result.values.emplace_back(entry == section.entries.end()
                                       ? std::string_view()
                                       : CutToReadLimit(entry->second));
    }
    return result;
}

// Missing, as opposed to present but unusable: an unreadable list of the user's own is not
// hidden behind the starting list.
bool IsMissing(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

[[noreturn]] void ThrowListReadFailure(const std::string& file, int error) {
    throw EListReadException(file + ": " + ListReadFailureText(error), error);
}

std::vector<SectionValues> SectionsOf(std::string_view text,
                                      std::initializer_list<std::string_view> keys) {
    std::vector<SectionValues> result;
    for (const Section& section : ReadSections(text)) {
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

IniFile::IniFile(std::string path, GiveUpWaiting giveUp)
    : files_{std::move(path), "", false, false}, giveUp_(std::move(giveUp)) {}

IniFile::IniFile(MachineListFiles files, GiveUpWaiting giveUp)
    : files_(std::move(files)), giveUp_(std::move(giveUp)) {}

std::optional<std::string> IniFile::FileToRead() const {
    const bool hasStartingList = !files_.startingList.empty();
    if (hasStartingList && (files_.unformed || IsMissing(files_.path)) &&
        !IsMissing(files_.startingList)) {
        return files_.startingList;
    }
    return files_.unformed ? std::nullopt : std::optional(files_.path);
}

std::string IniFile::ReadPath() const {
    return FileToRead().value_or(files_.path);
}

std::string IniFile::ReadText() const {
    std::optional<std::string> file = FileToRead();
    return file ? ReadListText(*file) : std::string();
}

std::string IniFile::ReadSectionText(std::string_view section) const {
    std::optional<std::string> file = FileToRead();
    return file ? SectionText(*file, section) : std::string();
}

std::vector<std::string> IniFile::ListSections() const {
    std::optional<std::string> file = FileToRead();
    if (!file) {
        return {};
    }
    std::optional<SectionLister> lister;
    bool read = ReadListTextInPieces(*file, [&](const ListPiece& piece) {
        if (!lister) {
            lister.emplace(piece.fileBytes);
        }
        lister->Read(piece.bytes, piece.first);
        return true;
    });
    return read && lister ? std::move(*lister).Names() : std::vector<std::string>();
}

bool IniFile::HasSection(std::string_view section) const {
    return rousebeam::HasSection(ReadSectionText(section), section);
}

std::string IniFile::ReadEntry(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    std::string text = ReadSectionText(section);
    std::optional<std::string_view> value = rousebeam::ReadEntry(text, section, key);
    return std::string(value ? CutToReadLimit(*value) : defaultValue);
}

std::vector<SectionValues> IniFile::ReadSections(
    std::initializer_list<std::string_view> keys) const {
    return SectionsOf(ReadText(), keys);
}

std::optional<std::vector<SectionValues>> IniFile::ReadSectionsStrictly(
    std::initializer_list<std::string_view> keys) const {
    std::optional<std::string> file = FileToRead();
    if (!file) {
        return std::nullopt;
    }
    ListFileBytes read = ReadListFileBytes(*file);
    if (read.error == ENOENT) {
        return std::nullopt;
    }
    // The window reads such a list without its last byte; a reader that must not guess fails.
    if (read.error == 0 && EncodingOf(read.bytes) != ListEncoding::kBytes &&
        read.bytes.size() % 2 != 0) {
        read.error = EILSEQ;
    }
    if (read.error != 0) {
        ThrowListReadFailure(*file, read.error);
    }
    return SectionsOf(TextOfListBytes(std::move(read.bytes)), keys);
}

std::optional<std::vector<SectionValues>> IniFile::FindSectionsStrictly(
    const std::vector<std::string>& names, std::initializer_list<std::string_view> keys) const {
    // Each name is looked for in every piece of the list; past a few names one parse of the
    // whole list is the cheaper read.
    constexpr std::size_t kNamesSoughtInPieces = 8;
    std::optional<std::string> file = FileToRead();
    if (file && names.size() <= kNamesSoughtInPieces) {
        int error = 0;
        bool isUtf16 = false;
        const std::string text = SectionsText(
            *file, std::vector<std::string_view>(names.begin(), names.end()), &error, &isUtf16);
        if (!isUtf16) {
            if (error == ENOENT) {
                return std::nullopt;
            }
            if (error != 0) {
                ThrowListReadFailure(*file, error);
            }
            return SectionsOf(text, keys);
        }
    }
    // The whole list, which also tells a UTF-16 list that cannot be decoded.
    std::optional<std::vector<SectionValues>> sections = ReadSectionsStrictly(keys);
    if (sections) {
        std::unordered_set<std::string> sought;
        for (const std::string& name : names) {
            sought.insert(MachineNameKey(name));
        }
        std::erase_if(*sections, [&](const SectionValues& section) {
            return !sought.contains(MachineNameKey(section.name));
        });
    }
    return sections;
}

std::optional<SectionValues> IniFile::FindSection(
    std::string_view section, std::initializer_list<std::string_view> keys) const {
    std::string text = ReadSectionText(section);
    std::optional<Section> found = rousebeam::FindSection(text, section);
    return found ? std::optional(ValuesOf(*found, keys)) : std::nullopt;
}

void IniFile::WriteEntry(std::string_view section, std::string_view key, std::string_view value) {
    Rewrite([&](std::string_view text, ListEncoding encoding) {
        // ASCII is the same in both, and the list needs no look for it.
        const bool codePage1252 = encoding == ListEncoding::kBytes &&
                                  !(IsAscii(section) && IsAscii(key) && IsAscii(value)) &&
                                  IsCodePage1252List(text);
        return PlanWriteEntry(
            text, section, key, value,
            codePage1252 ? NewText::kCodePage1252 : NewText::kAsGiven);
    });
}

void IniFile::RemoveSection(std::string_view section) {
    Rewrite(
        [&](std::string_view text, ListEncoding) { return PlanRemoveSection(text, section); });
}

void IniFile::Rewrite(const TextChange& change) {
    // A UTF-16 list is changed as text and written back whole in its own encoding, never with
    // single-byte lines mixed in. One whose bytes would not come back the same is not touched.
    auto changeInItsEncoding = [&](std::string_view bytes) -> Splices {
        ListEncoding encoding = EncodingOf(bytes);
        if (encoding == ListEncoding::kBytes) {
            return change(bytes, encoding);
        }
        if (!Utf16RoundTrips(bytes)) {
            throw EIniFileException("Unable to write to " + files_.path, ListFileStep::kRead,
                                    EILSEQ);
        }
        std::string text = Utf16ToText(bytes, encoding);
        Splices splices = change(text, encoding);
        if (splices.empty()) {
            return splices;
        }
        return {Splice{0, bytes.size(), TextToUtf16(ApplySplices(text, splices), encoding)}};
    };
    const std::string& path = files_.path;
    if (files_.unformed) {
        throw EIniFileException("Unable to write to " + path, ListFileStep::kResolve, ENOENT);
    }
    if (int error = 0; files_.createsFolders && !CreateFoldersAbove(path, error)) {
        throw EIniFileException("Unable to write to " + path, ListFileStep::kResolve, error);
    }
    if (std::optional<ListFileFailure> failure =
            RewriteListFile(path, changeInItsEncoding, giveUp_, files_.startingList)) {
        throw EIniFileException("Unable to write to " + path, failure->step, failure->error);
    }
}

}  // namespace rousebeam
