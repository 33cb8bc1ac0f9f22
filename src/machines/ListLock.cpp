#include "machines/ListLock.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "machines/ListPath.h"

namespace rousebeam {
namespace {

using Clock = std::chrono::steady_clock;

// How often a blocked wait wakes to look at the deadline and at the caller's wish to give up.
// The lock itself is handed over by the kernel the moment its holder lets go.
constexpr std::chrono::milliseconds kTick{50};
// Where no timer can be had, the wait falls back to trying again this often.
constexpr std::chrono::milliseconds kRetry{10};

// A real-time signal of the store's own; its handler does nothing, its only effect is that it
// interrupts a blocking lock call (the handler is installed without SA_RESTART).
int TickSignal() {
    return SIGRTMIN + 3;
}

extern "C" void IgnoreTick(int) {}

void SleepFor(std::chrono::nanoseconds duration) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    struct timespec time {};
    time.tv_sec = static_cast<time_t>(seconds.count());
    time.tv_nsec = static_cast<long>((duration - seconds).count());
    ::nanosleep(&time, nullptr);
}

// A timer that sends the tick signal to the calling thread while it waits.
class Tick {
public:
    Tick() {
        static std::once_flag installed;
        std::call_once(installed, [] {
            struct sigaction action {};
            action.sa_handler = &IgnoreTick;
            sigemptyset(&action.sa_mask);
            ::sigaction(TickSignal(), &action, nullptr);
        });
        sigset_t tick;
        sigemptyset(&tick);
        sigaddset(&tick, TickSignal());
        ::pthread_sigmask(SIG_UNBLOCK, &tick, &previousMask_);
        struct sigevent event {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = TickSignal();
        event._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) {
            return;
        }
        armed_ = true;
        struct itimerspec period {};
        period.it_interval.tv_nsec = std::chrono::nanoseconds(kTick).count();
        period.it_value = period.it_interval;
        if (::timer_settime(timer_, 0, &period, nullptr) != 0) {
            ::timer_delete(timer_);
            armed_ = false;
        }
    }
    Tick(const Tick&) = delete;
    Tick& operator=(const Tick&) = delete;
    ~Tick() {
        if (armed_) {
            ::timer_delete(timer_);
        }
        ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }

    bool Armed() const noexcept { return armed_; }

private:
    timer_t timer_{};
    bool armed_ = false;
    sigset_t previousMask_{};
};

enum class Waited { kDone, kUnsupported, kGaveUp, kTimedOut };

// Runs attempt (0 or an errno; blocking when asked) until it succeeds, fails for another reason
// than the wait (kUnsupported), or the wait ends.
template <class Attempt>
Waited WaitFor(const Attempt& attempt, Clock::time_point deadline,
               const std::function<bool()>& giveUp, const Tick& tick) {
    for (;;) {
        if (giveUp && giveUp()) {
            return Waited::kGaveUp;
        }
        Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return Waited::kTimedOut;
        }
        int error = attempt(tick.Armed());
        if (error == 0) {
            return Waited::kDone;
        }
        if (error == EWOULDBLOCK || error == EAGAIN || error == EACCES) {
            SleepFor(std::min<Clock::duration>(kRetry, deadline - now));
        } else if (error != EINTR) {
            return Waited::kUnsupported;
        }
    }
}

// The place in line: an open file description lock on the first byte, held by the one waiter
// that is next.
int PlaceInLine(int file, int command, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    return ::fcntl(file, command, &range) == 0 ? 0 : errno;
}

bool SomeoneInLine(int file) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    return ::fcntl(file, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

std::optional<ListFileFailure> WaitFailure(Waited waited) {
    return ListFileFailure{ListFileStep::kLock, waited == Waited::kGaveUp ? EINTR : ETIMEDOUT};
}

ListLock::Access AccessFor(int folder, const std::string& listName) {
    ListLock::Access access;
    access.owner = ::geteuid();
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
bool IsTrusted(const struct stat& lock, const ListLock::Access& access) {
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
    return lock.st_uid == ::geteuid() || lock.st_uid == access.owner || lock.st_uid == 0 ||
           access.othersWrite || (groupMatches && access.groupOnlyFromMembers);
}

}  // namespace

bool GiveListOwners(int file, uid_t owner, gid_t group) {
    if (::geteuid() == 0 && owner != static_cast<uid_t>(-1) && ::fchown(file, owner, group) == 0) {
        return true;
    }
    return group == static_cast<gid_t>(-1) || ::fchown(file, static_cast<uid_t>(-1), group) == 0;
}

bool ListLock::StillNamed(int file) const {
    struct stat opened;
    struct stat named;
    return ::fstat(file, &opened) == 0 &&
           ::fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(opened, named);
}

ListLock::Found ListLock::OpenExisting(const Access& access, FileDescriptor& file,
                                       int& error) const {
    // Looked at before it is opened, so that a planted FIFO or device is never opened.
    struct stat found;
    if (::fstatat(folder_, name_.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno;
        return errno == ENOENT ? Found::kGone : Found::kFailed;
    }
    if (!S_ISREG(found.st_mode)) {
        return Found::kUntrusted;
    }
    file.Reset(
        ::openat(folder_, name_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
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
bool ListLock::RemoveUntrusted() const {
    if (::unlinkat(folder_, name_.c_str(), 0) == 0) {
        return true;
    }
    if (errno == EISDIR) {
        return ::unlinkat(folder_, name_.c_str(), AT_REMOVEDIR) == 0;
    }
    return errno == ENOENT;
}

std::optional<ListFileFailure> ListLock::WaitForTurn(int file, Clock::time_point deadline,
                                                     const std::function<bool()>& giveUp,
                                                     bool& flockWorks) {
    // Most saves find nobody there: no timer for them.
    if (PlaceInLine(file, F_OFD_SETLK, F_WRLCK) == 0) {
        if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
            PlaceInLine(file, F_OFD_SETLK, F_UNLCK);
            return std::nullopt;
        }
    }
    Tick tick;
    Waited inLine = WaitFor(
        [&](bool block) { return PlaceInLine(file, block ? F_OFD_SETLKW : F_OFD_SETLK, F_WRLCK); },
        deadline, giveUp, tick);
    if (inLine == Waited::kGaveUp || inLine == Waited::kTimedOut) {
        return WaitFailure(inLine);
    }
    Waited locked = WaitFor(
        [&](bool block) { return ::flock(file, LOCK_EX | (block ? 0 : LOCK_NB)) == 0 ? 0 : errno; },
        deadline, giveUp, tick);
    if (locked == Waited::kGaveUp || locked == Waited::kTimedOut) {
        return WaitFailure(locked);
    }
    flockWorks = locked == Waited::kDone;
    if (inLine == Waited::kDone) {
        PlaceInLine(file, F_OFD_SETLK, F_UNLCK);
    }
    return std::nullopt;
}

std::optional<ListFileFailure> ListLock::Take(int folder, const std::string& listName,
                                              Clock::time_point deadline,
                                              const std::function<bool()>& giveUp) {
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
            switch (OpenExisting(access, file, error)) {
                case Found::kUsable:
                    break;
                case Found::kGone:
                    continue;
                case Found::kFailed:
                    return ListFileFailure{ListFileStep::kLock, error};
                case Found::kUntrusted:
                    if (RemoveUntrusted()) {
                        continue;  // ours takes its place
                    }
                    // Nobody who may write the list could remove it either: waiting for it
                    // would stop every save for good, so the save goes on unlocked.
                    return std::nullopt;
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
        if (!StillNamed(file.Get())) {
            continue;  // removed by the saver that held it: make or find the next one
        }
        file_ = std::move(file);
        held_ = true;
        return std::nullopt;
    }
}

void ListLock::Release() noexcept {
    // Removed before it is unlocked (see the class comment), unless a waiter is next in line:
    // the file then stays for it.
    if (file_.IsOpen() && (held_ || created_) && StillNamed(file_.Get()) &&
        !SomeoneInLine(file_.Get())) {
        ::unlinkat(folder_, name_.c_str(), 0);
    }
    file_.Reset();
    held_ = false;
    created_ = false;
}

}  // namespace rousebeam
