#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace rousebeam {

// The step of a save that failed, for tests and debugging; the user sees only "Unable to write
// to <path>".
enum class ListFileStep {
    kResolve,          // a folder on the path, or a link that may not be followed (EACCES); or
                       // the identity of the user whose area it is, which root could not take
    kMakeFolder,       // a missing folder above the list, made or synced
    kLock,             // the lock beside the list: ETIMEDOUT after the wait's bound, EINTR when
                       // the caller gave up waiting; EBUSY where the savers lock the list itself
                       // and another process held it past the bound (any reader may)
    kRead,             // the current list: not a regular file, unreadable, too large (EFBIG),
                       // a UTF-16 list whose bytes would not convert back (EILSEQ); or the
                       // starting list failing while it is read (EIO)
    kSize,             // the new list would be too large to read back (EFBIG)
    kCheckWritable,    // the list has no write bit (EACCES), or does not open for writing
    kCreateTemporary,  // the temporary beside the list
    kSetMode,          // giving the temporary the list's group and mode
    kWrite,
    kSyncTemporary,
    kCloseTemporary,
    kRename,
};

struct ListFileFailure {
    ListFileFailure(ListFileStep failedStep, int errorNumber, std::string otherUsersFolder = {},
                    uid_t otherUser = static_cast<uid_t>(-1))
        : step(failedStep),
          error(errorNumber),
          folder(std::move(otherUsersFolder)),
          folderOwner(otherUser) {}

    ListFileStep step;
    int error;  // errno of the failed call, or the value named above
    // A folder on the way that is another user's and that the saver may not use (EACCES), by
    // its path with the links resolved; empty for any other failure.
    std::string folder;
    uid_t folderOwner = static_cast<uid_t>(-1);
};

}  // namespace rousebeam
