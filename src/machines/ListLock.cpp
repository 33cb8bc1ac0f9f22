#include "machines/ListLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "common/TerminationRequest.h"
#include "machines/ListPath.h"

namespace rousebeam {
namespace {

using Clock = std::chrono::steady_clock;

// Short enough that a save goes on at once when the other saver is done, and that a
// termination signal (which also cuts the sleep short) ends the wait at once.
constexpr std::chrono::milliseconds kLockPoll{10};

void SleepFor(std::chrono::nanoseconds duration) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    struct timespec time {};
    time.tv_sec = static_cast<time_t>(seconds.count());
    time.tv_nsec = static_cast<long>((duration - seconds).count());
    // A signal cuts the sleep short on purpose: the caller looks at the termination request.
    ::nanosleep(&time, nullptr);
}

}  // namespace

ListLock::Access ListLock::AccessFor(int folder, const std::string& listName, uid_t& listOwner) {
    Access access;
    listOwner = ::geteuid();
    struct stat list;
    if (::fstatat(folder, listName.c_str(), &list, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(list.st_mode)) {
        return access;  // a new list: only its creator may wait on its lock
    }
    listOwner = list.st_uid;
    if ((list.st_mode & S_IWGRP) != 0) {
        access.mode |= S_IRGRP | S_IWGRP;
        access.group = list.st_gid;
    }
    if ((list.st_mode & S_IWOTH) != 0) {
        access.mode |= S_IROTH | S_IWOTH;
    }
    return access;
}

// A lock file of the saver's own, of the list's owner or of root, that lets no one open it
// who may not write the list. Anyone else's could be held for ever by its owner.
bool ListLock::IsTrusted(const struct stat& lock, const Access& access, uid_t listOwner) const {
    if (!S_ISREG(lock.st_mode) || lock.st_nlink != 1) {
        return false;
    }
    if (lock.st_uid != ::geteuid() && lock.st_uid != listOwner && lock.st_uid != 0) {
        return false;
    }
    if ((lock.st_mode & 07777 & ~access.mode) != 0) {
        return false;
    }
    return (lock.st_mode & (S_IRGRP | S_IWGRP)) == 0 || lock.st_gid == access.group;
}

bool ListLock::StillNamed(int file) const {
    struct stat opened;
    struct stat named;
    return ::fstat(file, &opened) == 0 &&
           ::fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(opened, named);
}

std::optional<ListFileFailure> ListLock::Take(int folder, const std::string& listName,
                                              std::chrono::steady_clock::time_point deadline) {
    Release();
    folder_ = folder;
    name_ = "." + listName + ".lock";
    uid_t listOwner;
    const Access access = AccessFor(folder, listName, listOwner);
    for (;;) {
        if (Clock::now() >= deadline) {
            return ListFileFailure{ListFileStep::kLock, ETIMEDOUT};
        }
        FileDescriptor file(::openat(
            folder, name_.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
            S_IRUSR | S_IWUSR));
        bool created = file.IsOpen();
        bool trusted = true;
        if (created) {
            mode_t mode = access.mode;
            if (access.group != static_cast<gid_t>(-1) &&
                ::fchown(file.Get(), static_cast<uid_t>(-1), access.group) != 0) {
                mode &= ~(S_IRGRP | S_IWGRP);  // not the list's group: its members get nothing
            }
            // Should this fail, the mode from the creation is narrower still.
            [[maybe_unused]] int ignored = ::fchmod(file.Get(), mode);
        } else if (errno == EEXIST) {
            // Looked at before it is opened, so that a planted FIFO or device is never opened.
            struct stat found;
            if (::fstatat(folder, name_.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT) {
                    continue;  // its saver has just removed it
                }
                return ListFileFailure{ListFileStep::kLock, errno};
            }
            if (!S_ISREG(found.st_mode)) {
                return ListFileFailure{ListFileStep::kLock, EPERM};
            }
            file.Reset(::openat(folder, name_.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
            if (!file.IsOpen()) {
                if (errno == ENOENT) {
                    continue;
                }
                return ListFileFailure{ListFileStep::kLock, errno == ELOOP ? EPERM : errno};
            }
            struct stat opened;
            if (::fstat(file.Get(), &opened) != 0 || !SameFile(opened, found)) {
                continue;  // swapped between the look and the open: look again
            }
            trusted = IsTrusted(opened, access, listOwner);
        } else {
            return ListFileFailure{ListFileStep::kLock, errno};
        }

        while (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                created_ = created;
                file_ = std::move(file);
                return std::nullopt;
            }
            // Someone else's lock file may be held for ever: fail now rather than freeze.
            if (!trusted) {
                return ListFileFailure{ListFileStep::kLock, EPERM};
            }
            if (TerminationRequested()) {
                return ListFileFailure{ListFileStep::kLock, EINTR};
            }
            Clock::time_point now = Clock::now();
            if (now >= deadline) {
                return ListFileFailure{ListFileStep::kLock, ETIMEDOUT};
            }
            SleepFor(std::min<Clock::duration>(kLockPoll, deadline - now));
        }
        if (!StillNamed(file.Get())) {
            continue;  // removed by the saver that held it: make or find the next one
        }
        if (!trusted) {
            // Nobody holds it, so no saver is using it (a leftover of a killed save of another
            // user, say): removing it while locked is safe, and ours takes its place.
            if (::unlinkat(folder, name_.c_str(), 0) != 0) {
                return ListFileFailure{ListFileStep::kLock, EPERM};
            }
            continue;
        }
        file_ = std::move(file);
        held_ = true;
        return std::nullopt;
    }
}

void ListLock::Release() noexcept {
    // Removed before it is unlocked: see the class comment.
    if (file_.IsOpen() && (held_ || created_) && StillNamed(file_.Get())) {
        ::unlinkat(folder_, name_.c_str(), 0);
    }
    file_.Reset();
    held_ = false;
    created_ = false;
}

}  // namespace rousebeam
