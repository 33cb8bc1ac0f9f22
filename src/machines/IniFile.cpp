#include "machines/IniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "machines/ListEncoding.h"
#include "machines/ListFile.h"

namespace rousebeam {
namespace {

bool IsUtf16(std::string_view firstBytes) {
    return EncodingOf(firstBytes) != ListEncoding::kBytes;
}

// Missing, as opposed to present but unusable: an unreadable list of the user's own is not
// hidden behind the starting list.
bool IsMissing(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsAscii(std::string_view text) {
    // Eight bytes at a time: a save of an import looks at every text of every row.
    auto wordAt = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        return word;
    };
    if (text.size() < 8) {
        return std::ranges::all_of(text,
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    // The last word ends with the text, sharing bytes with the one before it.
    std::uint64_t bytes = wordAt(text.size() - 8);
    for (std::size_t at = 0; at + 8 <= text.size(); at += 8) {
        bytes |= wordAt(at);
    }
    return (bytes & 0x8080808080808080ull) == 0;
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

IniFile::IniFile(MachineListFiles files, GiveUpWaiting giveUp, UnreadableList unreadable)
    : files_(std::move(files)), giveUp_(std::move(giveUp)), unreadable_(unreadable) {}

std::optional<std::string> IniFile::FileToRead() const {
    const bool hasStartingList = !files_.startingList.empty();
    if (hasStartingList && (files_.noHome || IsMissing(files_.path)) &&
        !IsMissing(files_.startingList)) {
        return files_.startingList;
    }
    return files_.noHome ? std::nullopt : std::optional(files_.path);
}

std::string IniFile::ReadPath() const {
    return FileToRead().value_or(files_.path);
}

bool IniFile::ReadText(const ListPieceReader& read) const {
    std::optional<std::string> file = FileToRead();
    if (!file) {
        return false;
    }
    const bool throws = unreadable_ == UnreadableList::kThrows;
    int error = 0;
    bool oddUtf16 = false;
    const bool complete = ReadListFileInPieces(
        *file,
        [&](const ListPiece& piece) {
            if (!piece.first || !IsUtf16(piece.bytes)) {
                return read(piece);
            }
            // The whole list, from the same read. Read without its last byte, an odd one
            // reads as much as it can; a reader that must not guess fails.
            oddUtf16 = IsOddUtf16List(piece.bytes);
            if (!(oddUtf16 && throws)) {
                const std::string text = Utf16ToText(piece.bytes, EncodingOf(piece.bytes));
                read(ListPiece{text, true, text.size()});
            }
            return false;
        },
        &error, &IsUtf16);
    if (complete && !(oddUtf16 && throws)) {
        return true;
    }
    if (complete) {
        error = EILSEQ;
    }
    if (throws && error != ENOENT) {
        throw EListReadException(*file + ": " + ListReadFailureText(error), error);
    }
    return false;
}

std::vector<std::string> IniFile::ListSections() const {
    std::optional<SectionLister> lister;
    const bool read = ReadText([&](const ListPiece& piece) {
        if (!lister) {
            lister.emplace(piece.fileBytes);
        }
        lister->Read(piece.bytes, piece.first);
        return true;
    });
    return read && lister ? std::move(*lister).Names() : std::vector<std::string>();
}

std::vector<SectionValues> IniFile::ReadSections(
    std::initializer_list<std::string_view> keys) const {
    std::optional<SectionReader> reader;
    const bool read = ReadText([&](const ListPiece& piece) {
        if (!reader) {
            reader.emplace(keys, piece.fileBytes);
        }
        reader->Read(piece.bytes, piece.first);
        return true;
    });
    return read && reader ? std::move(*reader).Sections() : std::vector<SectionValues>();
}

std::vector<std::optional<SectionValues>> IniFile::FindSections(
    const std::vector<std::string>& names, std::initializer_list<std::string_view> keys) const {
    SectionFinder finder(keys, names);
    if (!ReadText([&](const ListPiece& piece) { return finder.Read(piece.bytes, piece.first); })) {
        return std::vector<std::optional<SectionValues>>(names.size());
    }
    return std::move(finder).Found();
}

bool IniFile::HasSection(std::string_view section) const {
    const std::optional<SectionValues> found = FindSections({std::string(section)}, {}).front();
    return found && found->hasEntries;
}

void IniFile::WriteEntry(std::string_view section, std::string_view key, std::string_view value) {
    Rewrite([&](std::string_view text, ListEncoding encoding) {
        // ASCII is the same in both, and the list needs no look for it.
        const bool codePage1252 = encoding == ListEncoding::kBytes &&
                                  !(IsAscii(section) && IsAscii(key) && IsAscii(value)) &&
                                  IsCodePage1252List(text);
        return PlanWriteEntry(text, section, key, value,
                              codePage1252 ? NewText::kCodePage1252 : NewText::kAsGiven);
    });
}

void IniFile::RemoveSection(std::string_view section) {
    Rewrite([&](std::string_view text, ListEncoding) { return PlanRemoveSection(text, section); });
}

SavedMachines IniFile::SaveMachines(const std::vector<MachineEdit>& edits) {
    const bool allAscii = std::ranges::all_of(edits, [](const MachineEdit& edit) {
        return IsAscii(edit.name) && IsAscii(edit.mac) && IsAscii(edit.subnet);
    });
    SavedMachines saved;
    Rewrite([&](std::string_view text, ListEncoding encoding) {
        const bool codePage1252 =
            encoding == ListEncoding::kBytes && !allAscii && IsCodePage1252List(text);
        return PlanMachineEdits(text, edits,
                                codePage1252 ? NewText::kCodePage1252 : NewText::kAsGiven,
                                &saved.found, &saved.machines);
    });
    return saved;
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
    if (files_.noHome) {
        throw EIniFileException("Unable to write to " + path, ListFileStep::kResolve, ENOENT);
    }
    if (std::optional<ListFileFailure> failure =
            RewriteListFile(path, changeInItsEncoding, giveUp_,
                            NewList{files_.startingList, files_.createsFolders})) {
        throw EIniFileException("Unable to write to " + path, failure->step, failure->error,
                                failure->folder, failure->folderOwner);
    }
}

}  // namespace rousebeam
