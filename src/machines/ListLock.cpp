#include "machines/ListLock.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "machines/ListIdentity.h"
#include "machines/ListPath.h"

namespace rousebeam {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting caller asks whether to give up; the turn itself comes the moment the
// holder lets go.
constexpr std::chrono::milliseconds kGiveUpCheck{50};

// The place in line: an open file description lock on the first byte, held by the one waiter
// that is next.
struct flock FirstByte(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    return range;
}

int PlaceInLine(int file, int command, short type) {
    struct flock range = FirstByte(type);
    return ::fcntl(file, command, &range) == 0 ? 0 : errno;
}

bool SomeoneInLine(int file) {
    struct flock range = FirstByte(F_WRLCK);
    return ::fcntl(file, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

// A blocking wait for the turn, done by a thread of its own so that the kernel hands the lock
// over the moment its holder lets go, in the order the waiters came, while the caller keeps its
// deadline and asks giveUp. The store thereby owns no signal and no timer, and the caller's
// thread no blocking call that only a signal could end. A caller that stops waiting leaves the
// thread behind on its own copy of the descriptor: it lets go of the turn as soon as it gets it.
class TurnWaiter {
public:
    explicit TurnWaiter(int file) : file_(file), state_(std::make_shared<State>()) {
        const int copy = ::fcntl(file, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) {
            failure_ = errno;
            return;
        }
        try {
            std::thread(&TurnWaiter::Wait, state_, copy).detach();
        } catch (const std::system_error& error) {
            ::close(copy);
            failure_ = error.code().value();
        }
    }
    TurnWaiter(const TurnWaiter&) = delete;
    TurnWaiter& operator=(const TurnWaiter&) = delete;

    enum class Outcome { kTurn, kNoFlock, kGaveUp, kTimedOut, kFailed };

    // The errno when no wait could be started (kFailed).
    int Failure() const noexcept { return failure_; }

    Outcome Await(Clock::time_point deadline, const GiveUpWaiting& giveUp) {
        if (failure_ != 0) {
            return Outcome::kFailed;
        }
        std::unique_lock<std::mutex> lock(state_->mutex);
        for (;;) {
            if (state_->done) {
                return state_->locked == 0 ? Outcome::kTurn : Outcome::kNoFlock;
            }
            // Asked with the mutex held: the window's check is a flag, nothing that could wait.
            const bool givingUp = giveUp && giveUp();
            const Clock::time_point now = Clock::now();
            if (givingUp || now >= deadline) {
                // Out of line at once, so that the holder does not leave the lock file for a
                // waiter that is gone.
                state_->abandoned = true;
                PlaceInLine(file_, F_OFD_SETLK, F_UNLCK);
                return givingUp ? Outcome::kGaveUp : Outcome::kTimedOut;
            }
            state_->changed.wait_for(lock, std::min<Clock::duration>(kGiveUpCheck, deadline - now));
        }
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool abandoned = false;
        int locked = 0;  // errno of the flock; 0: locked
    };

    static int Retried(const std::function<int()>& call) {
        int error;
        do {
            error = call();
        } while (error == EINTR);
        return error;
    }

    static void Wait(std::shared_ptr<State> state, int copy) {
        // The process's signals go to its own threads, never to this one.
        sigset_t all;
        sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
        FileDescriptor file(copy);
        const int inLine = Retried([&] { return PlaceInLine(copy, F_OFD_SETLKW, F_WRLCK); });
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->abandoned) {
                PlaceInLine(copy, F_OFD_SETLK, F_UNLCK);
                return;
            }
        }
        const int locked = Retried([&] { return ::flock(copy, LOCK_EX) == 0 ? 0 : errno; });
        std::lock_guard<std::mutex> lock(state->mutex);
        if (inLine == 0) {
            PlaceInLine(copy, F_OFD_SETLK, F_UNLCK);
        }
        if (state->abandoned) {
            if (locked == 0) {
                ::flock(copy, LOCK_UN);
            }
            return;
        }
        state->done = true;
        state->locked = locked;
        state->changed.notify_all();
    }

    int file_;
    int failure_ = 0;
    std::shared_ptr<State> state_;
};

// Who may write the list, as far as the lock file has to follow it.
struct Access {
    mode_t mode = S_IRUSR | S_IWUSR;
    uid_t owner = static_cast<uid_t>(-1);  // the list's; the saver for a new one
    gid_t group = static_cast<gid_t>(-1);  // the list's, when its group may write it
    bool othersWrite = false;
    bool groupOnlyFromMembers = true;  // no outsider can make a file of that group here
};

Access AccessFor(int folder, const std::string& listName) {
    Access access;
    access.owner = FileSystemUser();
    struct stat list;
    if (::fstatat(folder, listName.c_str(), &list, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(list.st_mode)) {
        return access;  // a new list: only its creator may wait on its lock
    }
    access.owner = list.st_uid;
    if ((list.st_mode & S_IWGRP) != 0) {
        access.mode |= S_IRGRP | S_IWGRP;
        access.group = list.st_gid;
        // A setgid folder that others may write gives its group to anyone's new files.
        struct stat status;
        access.groupOnlyFromMembers =
            ::fstat(folder, &status) == 0 &&
            !((status.st_mode & S_ISGID) != 0 && (status.st_mode & S_IWOTH) != 0 &&
              status.st_gid == list.st_gid);
    }
    if ((list.st_mode & S_IWOTH) != 0) {
        access.mode |= S_IROTH | S_IWOTH;
        access.othersWrite = true;
    }
    return access;
}

// A lock file that lets no one open it who may not write the list, of an owner who may write
// it: the saver, the list's owner, root, anyone where anyone may, or a member of the list's
// group where that may (only a member can give a file that group, unless the folder does).
bool IsTrusted(const struct stat& lock, const Access& access) {
    if (!S_ISREG(lock.st_mode) || lock.st_nlink != 1) {
        return false;
    }
    if ((lock.st_mode & 07777 & ~access.mode) != 0) {
        return false;
    }
    bool groupMatches = access.group != static_cast<gid_t>(-1) && lock.st_gid == access.group;
    if ((lock.st_mode & (S_IRGRP | S_IWGRP)) != 0 && !groupMatches) {
        return false;
    }
    return lock.st_uid == FileSystemUser() || lock.st_uid == access.owner || lock.st_uid == 0 ||
           access.othersWrite || (groupMatches && access.groupOnlyFromMembers);
}

enum class Found { kUsable, kGone, kUntrusted, kFailed };

Found OpenExisting(int folder, const std::string& name, const Access& access, FileDescriptor& file,
                   int& error) {
    // Looked at before it is opened, so that a planted FIFO or device is never opened.
    struct stat found;
    if (::fstatat(folder, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno;
        return errno == ENOENT ? Found::kGone : Found::kFailed;
    }
    if (!S_ISREG(found.st_mode)) {
        return Found::kUntrusted;
    }
    file.Reset(
        ::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen()) {
        error = errno;
        if (errno == ENOENT) {
            return Found::kGone;
        }
        // One the saver may not open is of no use to it, whoever made it.
        return errno == EACCES || errno == EPERM || errno == ELOOP ? Found::kUntrusted
                                                                   : Found::kFailed;
    }
    struct stat opened;
    if (::fstat(file.Get(), &opened) != 0) {
        error = errno;
        return Found::kFailed;
    }
    // Swapped between the look and the open, or just removed by the saver that held it: both
    // mean look again.
    if (!SameFile(opened, found) || opened.st_nlink == 0) {
        return Found::kGone;
    }
    return IsTrusted(opened, access) ? Found::kUsable : Found::kUntrusted;
}

// Whoever may write the folder may remove what is in it, but in a sticky folder only its
// owner (or the folder's) may; a file that stays is then simply not used.
bool RemoveUntrusted(int folder, const std::string& name) {
    if (::unlinkat(folder, name.c_str(), 0) == 0) {
        return true;
    }
    if (errno == EISDIR) {
        return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0;
    }
    return errno == ENOENT;
}

std::optional<ListFileFailure> WaitForTurn(int file, Clock::time_point deadline,
                                           const GiveUpWaiting& giveUp, bool& flockWorks) {
    // Most saves find nobody there: no thread for them. A place in line taken here is the
    // thread's too, since its copy shares the open file description.
    if (PlaceInLine(file, F_OFD_SETLK, F_WRLCK) == 0) {
        if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
            PlaceInLine(file, F_OFD_SETLK, F_UNLCK);
            return std::nullopt;
        }
    }
    TurnWaiter waiter(file);
    switch (waiter.Await(deadline, giveUp)) {
        case TurnWaiter::Outcome::kTurn:
            return std::nullopt;
        case TurnWaiter::Outcome::kNoFlock:
            flockWorks = false;
            return std::nullopt;
        case TurnWaiter::Outcome::kGaveUp:
            return ListFileFailure{ListFileStep::kLock, EINTR};
        case TurnWaiter::Outcome::kTimedOut:
            break;
        case TurnWaiter::Outcome::kFailed:
            return ListFileFailure{ListFileStep::kLock, waiter.Failure()};
    }
    return ListFileFailure{ListFileStep::kLock, ETIMEDOUT};
}

}  // namespace

bool GiveListOwners(int file, uid_t owner, gid_t group) {
    if (FileSystemUser() == 0 && owner != static_cast<uid_t>(-1) &&
        ::fchown(file, owner, group) == 0) {
        return true;
    }
    return group == static_cast<gid_t>(-1) || ::fchown(file, static_cast<uid_t>(-1), group) == 0;
}

std::optional<ListFileFailure> ListLock::TakeList(const std::string& listName,
                                                  Clock::time_point deadline,
                                                  const GiveUpWaiting& giveUp, bool& again) {
    // Looked at before it is opened, so that a FIFO or device is never opened.
    struct stat found;
    if (::fstatat(folder_, listName.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(found.st_mode)) {
        // No list yet: a new one is put in place only where none is, so a save that finds one
        // appeared meanwhile comes back for the lock.
        return std::nullopt;
    }
    FileDescriptor file(::openat(folder_, listName.c_str(),
                                 O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen()) {
        // A list this saver may not write: the save fails when it checks that, before writing.
        return std::nullopt;
    }
    bool flockWorks = true;
    if (std::optional<ListFileFailure> failure =
            WaitForTurn(file.Get(), deadline, giveUp, flockWorks)) {
        // Anyone who may read the list may hold it: what held it may not have been a save.
        if (failure->error == ETIMEDOUT) {
            failure->error = EBUSY;
        }
        return failure;
    }
    if (!flockWorks) {
        return std::nullopt;
    }
    // The saver before this one replaced the list while this one waited for the old file.
    if (!StillNamed(folder_, listName.c_str(), file.Get())) {
        again = true;
        return std::nullopt;
    }
    file_ = std::move(file);
    held_ = true;
    lockingList_ = true;
    return std::nullopt;
}

std::optional<ListFileFailure> ListLock::Take(int folder, const std::string& listName,
                                              Clock::time_point deadline,
                                              const GiveUpWaiting& giveUp) {
    Release();
    folder_ = folder;
    name_ = "." + listName + ".lock";
    const Access access = AccessFor(folder, listName);
    for (;;) {
        if (giveUp && giveUp()) {
            return ListFileFailure{ListFileStep::kLock, EINTR};
        }
        if (Clock::now() >= deadline) {
            return ListFileFailure{ListFileStep::kLock, ETIMEDOUT};
        }
        FileDescriptor file(::openat(folder, name_.c_str(),
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                                     S_IRUSR | S_IWUSR));
        bool created = file.IsOpen();
        if (created) {
            mode_t mode = access.mode;
            if (!GiveListOwners(file.Get(), access.owner, access.group)) {
                mode &= ~(S_IRGRP | S_IWGRP);  // not the list's group: its members get nothing
            }
            // Should this fail, the mode from the creation is narrower still.
            [[maybe_unused]] int ignored = ::fchmod(file.Get(), mode);
        } else if (errno != EEXIST) {
            return ListFileFailure{ListFileStep::kLock, errno};
        } else {
            int error = 0;
            switch (OpenExisting(folder, name_, access, file, error)) {
                case Found::kUsable:
                    break;
                case Found::kGone:
                    continue;
                case Found::kFailed:
                    return ListFileFailure{ListFileStep::kLock, error};
                case Found::kUntrusted:
                    if (RemoveUntrusted(folder, name_)) {
                        continue;  // ours takes its place
                    }
                    // Nobody who may write the list could remove it either: waiting for it
                    // would stop every save for good, so the savers lock the list itself.
                    bool again = false;
                    std::optional<ListFileFailure> failure =
                        TakeList(listName, deadline, giveUp, again);
                    if (again) {
                        continue;
                    }
                    return failure;
            }
        }

        bool flockWorks = true;
        if (std::optional<ListFileFailure> failure =
                WaitForTurn(file.Get(), deadline, giveUp, flockWorks)) {
            return failure;
        }
        if (!flockWorks) {
            // No flock on this file system: the save goes on unlocked rather than never.
            created_ = created;
            file_ = std::move(file);
            return std::nullopt;
        }
        if (!StillNamed(folder, name_.c_str(), file.Get())) {
            continue;  // removed by the saver that held it: make or find the next one
        }
        file_ = std::move(file);
        held_ = true;
        return std::nullopt;
    }
}

void ListLock::Release() noexcept {
    // Removed before it is unlocked (see the class comment), unless a waiter is next in line:
    // the file then stays for it. A locked list stays, of course.
    if (file_.IsOpen() && !lockingList_ && (held_ || created_) &&
        StillNamed(folder_, name_.c_str(), file_.Get()) && !SomeoneInLine(file_.Get())) {
        ::unlinkat(folder_, name_.c_str(), 0);
    }
    file_.Reset();
    held_ = false;
    created_ = false;
    lockingList_ = false;
}

}  // namespace rousebeam
