#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "common/FileDescriptor.h"
#include "machines/ListFile.h"

namespace rousebeam {

// The lock that two saves of one list share: a file beside the list, ".<list>.lock", locked
// with flock. The list's folder or the list itself would do as well between savers, but any
// user who can read them could then hold their lock for ever; this file opens only for those
// who may write the list (its mode follows the list's write bits, its group the list's), so
// nobody else can delay a save. It exists only while a save runs: it is removed while still
// locked, and a saver that then gets the lock on the removed file sees that and starts again.
class ListLock {
public:
    ListLock() = default;
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    ~ListLock() { Release(); }

    std::optional<ListFileFailure> Take(int folder, const std::string& listName,
                                        std::chrono::steady_clock::time_point deadline);
    void Release() noexcept;
    // False where the file system has no flock; the save then goes on unlocked, as saves did
    // before locking existed.
    bool Holds() const noexcept { return held_; }

private:
    struct Access {
        mode_t mode = S_IRUSR | S_IWUSR;
        gid_t group = static_cast<gid_t>(-1);  // the list's, when its group may write it
    };

    static Access AccessFor(int folder, const std::string& listName, uid_t& listOwner);
    bool IsTrusted(const struct stat& lock, const Access& access, uid_t listOwner) const;
    bool StillNamed(int file) const;

    int folder_ = -1;
    std::string name_;
    FileDescriptor file_;
    bool held_ = false;
    bool created_ = false;
};

}  // namespace rousebeam
