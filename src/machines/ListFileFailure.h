#pragma once

namespace rousebeam {

// The step of a save that failed, for tests and debugging; the user sees only "Unable to write
// to <path>".
enum class ListFileStep {
    kResolve,          // a folder on the path, or a link that may not be followed (EACCES)
    kLock,             // the lock beside the list (or the list's own): ETIMEDOUT after the
                       // wait's bound, EINTR when the caller gave up waiting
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
    ListFileStep step;
    int error;  // errno of the failed call, or the value named above
};

}  // namespace rousebeam
