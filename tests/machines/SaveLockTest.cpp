// Saves that share their folder with other users and other savers: nobody who may not write the
// list can delay a save, another saver delays it at most kListLockWait, a termination request
// ends the wait, and what a killed save leaves behind goes with the next save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Processes.h"
#include "TestFiles.h"
#include "common/FileDescriptor.h"
#include "common/TerminationRequest.h"
#include "machines/IniFile.h"
#include "machines/ListFile.h"

namespace rousebeam {
namespace {

using testing_files::NamesIn;
using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::WriteBytes;
using namespace testing_processes;
using Names = std::vector<std::string>;

const std::string kListTool = ROUSEBEAM_LIST_TOOL;
const std::string kList = "[office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n";

std::string Failed(ListFileStep step, int error) {
    return std::string(ListFileStepName(step)) + ": " + std::strerror(error);
}

// "" when the save succeeds, else the step and errno it failed with; the user's text is
// checked on the way.
std::string SaveFailure(const std::string& path, const std::string& section = "lab") {
    try {
        IniFile(path).WriteEntry(section, "MAC", "001A2B3C4D5F");
        return "";
    } catch (const EIniFileException& e) {
        if (e.Message() != "Unable to write to " + path) {
            return "message: " + e.Message();
        }
        return Failed(e.FailedStep(), e.Errno());
    }
}

// Takes every lock that it can get on the folder and everything in it, flock and fcntl read
// locks alike, and keeps them. Files that appear later (the new list after each save, the
// lock file) are tried as they come.
class LockEverything {
public:
    explicit LockEverything(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // How many files it holds locked.
    std::size_t Pass() {
        Try(folder_);
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
            Try(entry.path());
        }
        return held_.size();
    }

private:
    void Try(const std::filesystem::path& path) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode) ||
            !seen_.insert({status.st_dev, status.st_ino}).second) {
            return;
        }
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!file.IsOpen()) {
            seen_.erase({status.st_dev, status.st_ino});  // perhaps later
            return;
        }
        bool locked = ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0 ||
                      ::flock(file.Get(), LOCK_SH | LOCK_NB) == 0;
        struct flock range {};
        range.l_type = F_RDLCK;
        range.l_whence = SEEK_SET;
        locked = ::fcntl(file.Get(), F_SETLK, &range) == 0 || locked;
        if (locked) {
            held_.push_back(std::move(file));
        }
    }

    std::filesystem::path folder_;
    std::set<std::pair<dev_t, ino_t>> seen_;
    std::vector<FileDescriptor> held_;
};

// An install folder as it usually is (0755, list 0644): every other local user can read the
// folder and the list and lock whatever they open, and none of it may hold up a save.
TEST(StallTest, NoLockOfAUserWhoCannotWriteTheListDelaysASave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "switching to user 65534 needs root";
    }
    TemporaryFolder folder;
    ::chmod(folder.Path().c_str(), 0755);
    std::string list = folder / "rousebeam.ini";
    WriteBytes(list, kList);
    WriteBytes(folder / "notes.txt", "x");
    ::chmod(list.c_str(), 0644);
    ::chmod((folder / "notes.txt").c_str(), 0644);
    // A killed save left its lock file, which then stays between saves.
    ListHolder killed(list);
    ASSERT_TRUE(killed.Locked());
    killed.Kill();
    ASSERT_TRUE(std::filesystem::exists(folder / ".rousebeam.ini.lock"));

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t locker = ::fork();
    ASSERT_GE(locker, 0);
    if (locker == 0) {
        ::close(ready[0]);
        if (!BecomeNobody()) {
            ::_exit(1);
        }
        LockEverything locks(folder.Path());
        char count = static_cast<char>(locks.Pass());
        [[maybe_unused]] ssize_t written = ::write(ready[1], &count, 1);
        for (;;) {
            locks.Pass();
            ::usleep(200);
        }
    }
    struct KillOnExit {
        pid_t pid;
        ~KillOnExit() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } lockerGuard{locker};
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 3) << "the folder, the list and notes.txt, never the lock file";

    // Had any of those locks counted, the saves would wait kListLockWait and fail.
    constexpr int kSaves = 20;
    for (int i = 0; i < kSaves; ++i) {
        ASSERT_EQ(SaveFailure(list, "pc" + std::to_string(i)), "") << "save " << i;
    }
    EXPECT_EQ(IniFile(list).ListSections().size(), 1u + kSaves);
    EXPECT_EQ(NamesIn(folder.Path()), (Names{"notes.txt", "rousebeam.ini"}));
}

TEST(StallTest, AnotherSaverHoldingTheLockPastTheBoundFailsTheSave) {
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    WriteBytes(list, kList);
    ListHolder holder(list);
    ASSERT_TRUE(holder.Locked());

    EXPECT_EQ(SaveFailure(list), Failed(ListFileStep::kLock, ETIMEDOUT));
    EXPECT_EQ(ReadBytes(list), kList);
    EXPECT_EQ(NamesIn(folder.Path()), (Names{".rousebeam.ini.lock", "rousebeam.ini"}));

    EXPECT_EQ(holder.Release(), 0);
    EXPECT_EQ(ReadBytes(list), kList);
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
}

// The window runs no event loop while it saves; the termination signal's request is what ends
// the wait (the real window's side of it is in the ui smoke tests).
TEST(StallTest, TerminationRequestEndsTheWait) {
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    WriteBytes(list, kList);
    ListHolder holder(list);
    ASSERT_TRUE(holder.Locked());

    std::thread signal([&] {
        EXPECT_TRUE(WaitFor([&] { return HasOpen(::getpid(), folder / ".rousebeam.ini.lock"); }));
        RequestTermination();
    });
    std::string failure = SaveFailure(list);
    signal.join();
    ClearTerminationRequest();

    EXPECT_EQ(failure, Failed(ListFileStep::kLock, EINTR));
    EXPECT_EQ(ReadBytes(list), kList);
    EXPECT_EQ(holder.Release(), 0);
}

struct LockModeCase {
    const char* name;
    mode_t list;  // 0: no list yet
    mode_t lock;
};

class LockModeTest : public testing::TestWithParam<LockModeCase> {};

// Only those who may write the list can open its lock file, and so only they can wait on it
// or hold it: its owner (the saver), the list's group where that may write, others where
// they may.
TEST_P(LockModeTest, FollowsTheListsWriteBits) {
    const LockModeCase& c = GetParam();
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    if (c.list != 0) {
        WriteBytes(list, kList);
        ASSERT_EQ(::chmod(list.c_str(), c.list), 0);
    }
    ListHolder holder(list);
    ASSERT_TRUE(holder.Locked());
    struct stat lock {};
    ASSERT_EQ(::lstat((folder / ".rousebeam.ini.lock").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 07777, c.lock);
    EXPECT_EQ(lock.st_uid, ::geteuid());
    if (c.list != 0) {
        struct stat listStatus {};
        ::stat(list.c_str(), &listStatus);
        EXPECT_EQ(lock.st_gid, listStatus.st_gid);
    }
    EXPECT_EQ(holder.Release(), 0);
}

INSTANTIATE_TEST_SUITE_P(ListModes, LockModeTest,
                         testing::Values(LockModeCase{"NoListYet", 0, 0600},
                                         LockModeCase{"OwnerWrites", 0644, 0600},
                                         LockModeCase{"GroupWrites", 0664, 0660},
                                         LockModeCase{"OthersWrite", 0646, 0606},
                                         LockModeCase{"AllWrite", 0666, 0666},
                                         LockModeCase{"NobodyWrites", 0444, 0600}),
                         [](const auto& info) { return info.param.name; });

struct PlantedLockCase {
    const char* name;
    // Puts something at the lock file's path as user 65534 would in a sticky world-writable
    // folder; gives back a descriptor to keep open (a held lock) or none.
    std::function<FileDescriptor(const std::string& lock, const std::string& list)> plant;
    bool saves;  // else fails at once, nothing changed
};

FileDescriptor PlantFile(const std::string& lock, uid_t owner, mode_t mode, bool held) {
    WriteBytes(lock, "");
    EXPECT_EQ(::chown(lock.c_str(), owner, owner), 0);
    EXPECT_EQ(::chmod(lock.c_str(), mode), 0);
    FileDescriptor file;
    if (held) {
        file.Reset(::open(lock.c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_EQ(::flock(file.Get(), LOCK_EX), 0);
    }
    return file;
}

const PlantedLockCase kPlantedLockCases[] = {
    {"HeldByAnotherUser",
     [](const std::string& lock, const std::string&) { return PlantFile(lock, 65534, 0666, true); },
     false},
    {"LeftByAnotherUser",
     [](const std::string& lock, const std::string&) {
         return PlantFile(lock, 65534, 0666, false);
     },
     true},
    // The saver's own, but open to users who may not write the list (as when the list was
    // world-writable once): whoever holds it may be one of them.
    {"HeldAndOpenToAll",
     [](const std::string& lock, const std::string&) { return PlantFile(lock, 0, 0666, true); },
     false},
    {"LinkToTheList",
     [](const std::string& lock, const std::string& list) {
         EXPECT_EQ(::symlink(list.c_str(), lock.c_str()), 0);
         EXPECT_EQ(::lchown(lock.c_str(), 65534, 65534), 0);
         return FileDescriptor();
     },
     false},
    {"Fifo",
     [](const std::string& lock, const std::string&) {
         EXPECT_EQ(::mkfifo(lock.c_str(), 0666), 0);
         EXPECT_EQ(::chown(lock.c_str(), 65534, 65534), 0);
         return FileDescriptor();
     },
     false},
};

class PlantedLockTest : public testing::TestWithParam<PlantedLockCase> {};

// A sticky world-writable folder lets any user make the lock file first. Nobody's lock file
// but one of a user who may write the list is waited for: a save fails at once instead.
TEST_P(PlantedLockTest, IsNeverWaitedFor) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "files of user 65534 need root";
    }
    TemporaryFolder folder;
    ::chmod(folder.Path().c_str(), 01777);
    std::string list = folder / "rousebeam.ini";
    std::string lock = folder / ".rousebeam.ini.lock";
    WriteBytes(list, kList);
    ::chmod(list.c_str(), 0644);
    FileDescriptor held = GetParam().plant(lock, list);
    Names before = NamesIn(folder.Path());

    if (GetParam().saves) {
        EXPECT_EQ(SaveFailure(list), "");
        EXPECT_EQ(ReadBytes(list), kList + "[lab]\nMAC=001A2B3C4D5F\n");
        EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
    } else {
        // EPERM, not ETIMEDOUT: it did not wait.
        EXPECT_EQ(SaveFailure(list), Failed(ListFileStep::kLock, EPERM));
        EXPECT_EQ(ReadBytes(list), kList);
        EXPECT_EQ(NamesIn(folder.Path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedLockTest, testing::ValuesIn(kPlantedLockCases),
                         [](const auto& info) { return info.param.name; });

struct KillCase {
    const char* name;
    const char* inject;  // strace's: the call at which the save is killed
};

class KilledSaveTest : public testing::TestWithParam<KillCase> {};

// A save killed before its rename leaves its temporary (a copy of the list) and its lock file.
// Readers never see the temporary; the next save takes the lock and removes it.
TEST_P(KilledSaveTest, NextSaveLeavesNothingBehind) {
    if (::access("/usr/bin/strace", X_OK) != 0) {
        GTEST_SKIP() << "strace is not installed";
    }
    if (ChildProcess({"/usr/bin/strace", "-qq", "-o", "/dev/null", "true"}).Wait() != 0) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    // Large enough that the old bytes and the new section go out in separate writes.
    std::string text;
    for (int i = 0; text.size() < 1'000'000; ++i) {
        text += "[pc" + std::to_string(i) + "]\nMAC=00-00-00-00-00-00\nSubnet=10.0.0.255\n";
    }
    WriteBytes(list, text);

    ChildProcess save({"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=write,fsync",
                       "-e", std::string("inject=") + GetParam().inject, kListTool, "write", list,
                       "new", "MAC", "1"});
    ASSERT_EQ(save.Wait(), 128 + SIGKILL);
    Names left = NamesIn(folder.Path());
    ASSERT_EQ(left.size(), 3u) << testing::PrintToString(left);
    EXPECT_EQ(left[0], ".rousebeam.ini.lock");
    EXPECT_TRUE(left[1].starts_with(".rousebeam.ini.tmp")) << left[1];
    EXPECT_EQ(ReadBytes(list), text);
    EXPECT_FALSE(IniFile(list).HasSection("new"));

    EXPECT_EQ(SaveFailure(list), "");
    EXPECT_EQ(ReadBytes(list), text + "[lab]\nMAC=001A2B3C4D5F\n");
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledSaveTest,
                         testing::Values(KillCase{"WhileWriting", "write:signal=KILL:when=2"},
                                         KillCase{"BeforeTheRename", "fsync:signal=KILL:when=1"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rousebeam
