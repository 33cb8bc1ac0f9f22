#include "machines/IniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "common/TextClasses.h"
#include "machines/ListEncoding.h"
#include "machines/ListFile.h"
#include "machines/ListIdentity.h"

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

// The one table of the store's failures: the read's text says what the list is, the save's
// why it was not written.
std::string ListFailureText(int error, bool read) {
    const std::string limit = std::to_string(kMaxListFileBytes >> 20) + " MiB";
    switch (error) {
        case EISDIR:
            return read ? "is a folder, not a list" : std::strerror(error);
        case EINVAL:
            return read ? "is not a regular file (a FIFO, device or socket is never opened)"
                        : std::strerror(error);
        case EFBIG:
            return read ? "is larger than " + limit + ", too large for a list"
                        : "the list would be larger than " + limit;
        case EILSEQ:
            return read ? "is UTF-16 with an odd number of bytes and cannot be decoded"
                        : "its UTF-16 text would not be written back as it was";
        case ETIMEDOUT:
            return read ? std::strerror(error)
                        : "another save held the list for more than " +
                              std::to_string(kListLockWait.count()) + " seconds";
        case 0:
            return read ? std::strerror(error) : "unknown error";
        default:
            return std::strerror(error);
    }
}

}  // namespace

std::string ListReadFailureText(int error) {
    return ListFailureText(error, true);
}

std::string ListSaveFailureText(int error) {
    return ListFailureText(error, false);
}

std::string ListSaveFailureText(const EIniFileException& error) {
    if (!error.Folder().empty()) {
        return "the folder " + error.Folder() + " belongs to " + UserName(error.FolderOwner());
    }
    // Only the lock's own time-outs speak of who held the list: a save, or a reader holding the
    // list itself where saves lock the list.
    if (error.FailedStep() == ListFileStep::kLock && error.Errno() == EBUSY) {
        return "another process held the list for more than " +
               std::to_string(kListLockWait.count()) + " seconds";
    }
    if (error.FailedStep() != ListFileStep::kLock && error.Errno() == ETIMEDOUT) {
        return std::strerror(ETIMEDOUT);
    }
    return ListSaveFailureText(error.Errno());
}

[[gnu::hot]] IniFile::IniFile(MachineListFiles files, GiveUpWaiting giveUp,
                              UnreadableList unreadable)
    : files_(std::move(files)), giveUp_(std::move(giveUp)), unreadable_(unreadable) {}

[[gnu::hot]] std::optional<std::string> IniFile::FileToRead() const {
    if (!files_.startingList.empty() && (files_.noHome || IsMissing(files_.path)) &&
        !IsMissing(files_.startingList)) {
        return files_.startingList;
    }
    return files_.noHome ? std::nullopt : std::optional(files_.path);
}

std::string IniFile::ReadPath() const {
    return FileToRead().value_or(files_.path);
}

[[gnu::hot]] bool IniFile::ReadText(const ListPieceReader& read) const {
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

[[gnu::hot]] std::vector<std::string> IniFile::ListSections() const {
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

void IniFile::ForEachSection(std::initializer_list<std::string_view> keys,
                             const std::function<void(const SectionValues&)>& take) const {
    // The rare list where a name may repeat an earlier one is read twice more: once whole for
    // the hashes it repeats, once as far as that name for the first names of those.
    const auto checkRepeats = [this](std::size_t sectionsBefore) {
        std::optional<SectionLister> hashes;
        ReadText([&](const ListPiece& piece) {
            if (!hashes) {
                hashes.emplace(piece.fileBytes, SectionLister::Keep::kHashesOnly);
            }
            hashes->Read(piece.bytes, piece.first);
            return true;
        });
        auto check = std::make_unique<RepeatCheck>(
            hashes ? std::move(*hashes).RepeatedHashes() : std::vector<std::uint32_t>{},
            sectionsBefore);
        ReadText([&](const ListPiece& piece) { return check->Read(piece.bytes, piece.first); });
        return check;
    };
    std::optional<SectionStream> stream;
    const bool read = ReadText([&](const ListPiece& piece) {
        if (!stream) {
            stream.emplace(keys, piece.fileBytes, take, checkRepeats);
        }
        stream->Read(piece.bytes, piece.first);
        return true;
    });
    if (read && stream) {
        stream->Finish();
    }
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

SavedMachines IniFile::SaveMachines(const std::vector<MachineEdit>& edits) {
    auto unableToWrite = [this](ListFileFailure failure) {
        return EIniFileException("Unable to write to " + files_.path, std::move(failure));
    };
    // ASCII is spelt alike either way, so that such a save needs no look for the code page.
    const bool allAscii = std::ranges::all_of(edits, [](const MachineEdit& edit) {
        return IsAscii(edit.name) && IsAscii(edit.mac) && IsAscii(edit.subnet);
    });
    SavedMachines saved;
    auto plan = [&](std::string_view text, NewText newText) {
        return PlanMachineEdits(text, edits, newText, &saved.found, &saved.machines);
    };
    // A UTF-16 list is changed as text and written back whole in its own encoding, never with
    // single-byte lines mixed in. One whose bytes would not come back the same is not touched.
    auto changeInItsEncoding = [&](std::string_view bytes) -> Splices {
        ListEncoding encoding = EncodingOf(bytes);
        if (encoding == ListEncoding::kBytes) {
            // A list in code page 1252 gets new texts in it too.
            return plan(bytes, !allAscii && IsCodePage1252List(bytes) ? NewText::kCodePage1252
                                                                      : NewText::kAsGiven);
        }
        if (!Utf16RoundTrips(bytes)) {
            throw unableToWrite({ListFileStep::kRead, EILSEQ});
        }
        std::string text = Utf16ToText(bytes, encoding);
        Splices splices = plan(text, NewText::kAsGiven);
        if (splices.empty()) {
            return splices;
        }
        return {Splice{0, bytes.size(), TextToUtf16(ApplySplices(text, splices), encoding)}};
    };
    if (files_.noHome) {
        throw unableToWrite({ListFileStep::kResolve, ENOENT});
    }
    if (std::optional<ListFileFailure> failure =
            RewriteListFile(files_.path, changeInItsEncoding, giveUp_,
                            NewList{files_.startingList, files_.createsFolders})) {
        throw unableToWrite(std::move(*failure));
    }
    return saved;
}

}  // namespace rousebeam
