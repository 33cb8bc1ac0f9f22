#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "machines/ListFileFailure.h"
#include "machines/ListLock.h"
#include "machines/Splice.h"

namespace rousebeam {

// A machine list is a few kilobytes; a file past this is not one, and reading it whole could
// exhaust memory.
inline constexpr std::size_t kMaxListFileBytes = std::size_t{64} << 20;

// The file's bytes; none when it is missing, unreadable, not a regular file or too large, or
// when a link on its path is one that a save would refuse. Never blocks on a FIFO or a device.
// error is 0 when the bytes were read, ENOENT when there is no list, else why there are none:
// EACCES (also a link a save would refuse), EISDIR, EINVAL (a FIFO or device, never opened),
// EFBIG, or the errno of the call.
struct ListFileBytes {
    std::string bytes;
    int error = 0;
};
ListFileBytes ReadListFileBytes(const std::string& path);

// One piece of a list read in pieces: whole lines, the last piece ending where the file does,
// with or without a line end.
struct ListPiece {
    std::string_view bytes;
    bool first;             // the file's first piece, where a byte order mark may stand
    std::size_t fileBytes;  // the file's size when it was opened
};

// Takes each piece while it is valid; false when it needs no more.
using ListPieceReader = std::function<bool(const ListPiece&)>;

// Told the first bytes read of a list; true has the list handed on whole, as one piece.
using WholeWhen = bool (*)(std::string_view firstBytes);

// The file's bytes as ReadListFileBytes reads them, handed on in pieces through one small
// buffer, so that a large list costs no memory of its size; or, where wholeWhen says so, whole
// as one piece from the same open. False, possibly after some pieces, where ReadListFileBytes
// would read nothing (a missing file too): the pieces already taken are then to be dropped. An
// empty file hands on one empty piece. error, where given, then tells why, as ReadListFileBytes
// does (ENOENT for a missing list).
bool ReadListFileInPieces(const std::string& path, const ListPieceReader& consume,
                          int* error = nullptr, WholeWhen wholeWhen = nullptr);

// Receives the current contents (empty for a missing file) and gives the splices that make the
// new ones; no splices leave the file alone. Called again with the new contents when a missing
// list appeared while the save was writing it.
using ListFileChange = std::function<Splices(std::string_view)>;

// What a save makes where the list is missing.
struct NewList {
    // Read (as ReadListFileBytes reads it) for the new list's bytes; empty: none.
    std::string startingList;
    // The list's missing folders are made (mode 0700).
    bool createsFolders = false;
};

// Replaces the file's contents atomically, and durably where the file system can sync the
// folder. Links on the path are followed as the kernel's protected_symlinks rule allows,
// whatever that setting is; the folder that holds the final file is then locked through a lock
// file beside the list that only those who may write the list can open, and every access
// happens relative to that folder and never through a link. The new list keeps the old one's
// group and mode, and its owner where the saver may set it. A missing list is created without
// replacing one that appears meanwhile. Temporaries left by a killed save are removed under the
// lock. A failure, with the file exactly as it was and no temporary left, when it cannot be
// done; once the new list is in place nothing fails any more (a folder that will not sync then
// leaves it in place, and the next save syncs again). Exceptions from the change pass through,
// also with nothing changed. While the file is missing, the change receives the bytes of
// newList.startingList instead, read once; a starting list that is there but fails while it is
// read (EIO) fails the save (kRead). A save that fails creates nothing, not even the folders
// that newList.createsFolders makes (see ListFolders.h).
// Root in another user's area (the first folder on the way that is not root's) acts as that
// user throughout, on the calling thread, after giving back what root left there as its own
// (see ListIdentity.h, GiveBackWhatRootLeft). wait bounds the wait for other savers.
std::optional<ListFileFailure> RewriteListFile(
    const std::string& path, const ListFileChange& change, const GiveUpWaiting& giveUp = {},
    const NewList& newList = {}, std::chrono::steady_clock::duration wait = kListLockWait);

}  // namespace rousebeam
