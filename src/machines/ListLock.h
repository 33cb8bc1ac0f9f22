#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "common/FileDescriptor.h"
#include "machines/ListFileFailure.h"

namespace rousebeam {

// How long a save waits for another saver before it gives up. That saver writes and syncs at
// most a list of kMaxListFileBytes, about 3.5 s on a slow USB stick (~20 MB/s); any normal list
// takes milliseconds. The window takes no input meanwhile, so longer would look like a hang.
inline constexpr std::chrono::seconds kListLockWait{5};

// Asked while a save waits for another saver; true makes the save give up (kLock, EINTR).
using GiveUpWaiting = std::function<bool()>;

// The lock that two saves of one list share: a file beside the list, ".<list>.lock", locked
// with flock. The list's folder or the list itself would do as well between savers, but any
// user who can read them could then hold their lock for ever; this file opens only for those
// who may write the list (its owner, group and mode follow the list's), so nobody else can
// delay a save. It exists only while a save runs or waits: the last saver removes it while
// still locked, and a saver that then gets the lock on the removed file sees that and starts
// again.
//
// Waiters take turns: the first byte of the file is the place in line (an open file
// description lock), which one waiter holds while it waits for the flock. Newcomers wait for
// that place before they wait for the lock, so a saver that saves again and again cannot
// overtake one that is already waiting, and the holder leaves the file for the waiter.
//
// A lock file that someone who may not write the list could hold (planted, or left with the
// wrong owner) is removed. Where it cannot be removed (another user's file in a sticky folder),
// the savers lock the list itself, with the same turns, and look after locking that the name
// still leads to the file they locked: anyone who may read the list can then delay a save, but
// no save that succeeds loses another's change.
//
// A waiting save blocks in the kernel's lock calls on a thread of its own (see TurnWaiter), so
// that the store owns no signal and no timer.
class ListLock {
public:
    ListLock() = default;
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    ~ListLock() { Release(); }

    // Waits until the deadline, or until giveUp (asked a few times a second) says true.
    std::optional<ListFileFailure> Take(int folder, const std::string& listName,
                                        std::chrono::steady_clock::time_point deadline,
                                        const GiveUpWaiting& giveUp);
    void Release() noexcept;
    // False where the file system has no flock, or where a lock file that cannot be used meets
    // a list not there yet (or not for this saver to write); the save then goes on unlocked.
    bool Holds() const noexcept { return held_; }

private:
    // Locks the list itself; again: it was replaced meanwhile, look at everything anew.
    std::optional<ListFileFailure> TakeList(const std::string& listName,
                                            std::chrono::steady_clock::time_point deadline,
                                            const GiveUpWaiting& giveUp, bool& again);

    int folder_ = -1;
    std::string name_;
    FileDescriptor file_;
    bool held_ = false;
    bool created_ = false;
    bool lockingList_ = false;
};

// Gives a file the saver made beside the list the list's owner where the saver may (root, in
// its own area), and the list's group (-1: none). False, with errno set, when the group could
// not be given.
bool GiveListOwners(int file, uid_t owner, gid_t group);

}  // namespace rousebeam
