// Saves that share their folder with other users and other savers: nobody who may not write the
// list can delay or stop a save, another saver delays it at most kListLockWait and waiting
// savers take turns, the caller's giving up ends the wait, a list put back during a save is
// kept, and what a killed save leaves behind goes with the next save.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Processes.h"
#include "StoreSupport.h"
#include "TestFiles.h"
#include "common/FileDescriptor.h"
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
std::string SaveFailure(const std::string& path, const std::string& section = "lab",
                        GiveUpWaiting giveUp = {}) {
    try {
        TestList(path, std::move(giveUp)).WriteMachine(section, "001A2B3C4D5F", "s");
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
    EXPECT_EQ(TestList(list).ListSections().size(), 1u + kSaves);
    EXPECT_EQ(NamesIn(folder.Path()), (Names{"notes.txt", "rousebeam.ini"}));
}

// The bound is the production one's shape at a fraction of its length.
TEST(StallTest, AnotherSaverHoldingTheLockPastTheBoundFailsTheSave) {
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    WriteBytes(list, kList);
    ListHolder holder(list);
    ASSERT_TRUE(holder.Locked());

    constexpr auto kBound = 300ms;
    const auto start = std::chrono::steady_clock::now();
    std::optional<ListFileFailure> failure = RewriteListFile(
        list,
        [](std::string_view) {
            return Splices{Splice{0, 0, "[lab]\n"}};
        },
        {}, {}, kBound);
    EXPECT_GE(std::chrono::steady_clock::now() - start, kBound);
    ASSERT_TRUE(failure);
    EXPECT_EQ(Failed(failure->step, failure->error), Failed(ListFileStep::kLock, ETIMEDOUT));
    EXPECT_EQ(ReadBytes(list), kList);
    EXPECT_EQ(NamesIn(folder.Path()), (Names{".rousebeam.ini.lock", "rousebeam.ini"}));

    EXPECT_EQ(holder.Release(), 0);
    EXPECT_EQ(ReadBytes(list), kList);
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
}

// The window runs no event loop while it saves; what it hands the save (its termination check)
// is what ends the wait (the real window's side of it is in the ui smoke tests).
TEST(StallTest, GivingUpEndsTheWait) {
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    WriteBytes(list, kList);
    ListHolder holder(list);
    ASSERT_TRUE(holder.Locked());

    std::atomic<bool> giveUp{false};
    std::thread signal([&] {
        EXPECT_TRUE(WaitFor([&] { return HasOpen(::getpid(), folder / ".rousebeam.ini.lock"); }));
        giveUp = true;
    });
    std::string failure = SaveFailure(list, "lab", [&] { return giveUp.load(); });
    signal.join();

    EXPECT_EQ(failure, Failed(ListFileStep::kLock, EINTR));
    EXPECT_EQ(ReadBytes(list), kList);
    EXPECT_EQ(holder.Release(), 0);
}

// A saver that opens the lock file just as its holder removes it sees a file with no link left:
// that holder is done, and the saver takes the next lock file instead of failing.
TEST(WaitTest, ALockFileJustRemovedByItsHolderMeansLookAgain) {
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    std::string lock = folder / ".rousebeam.ini.lock";
    WriteBytes(list, kList);
    // The holder: a lock file of the saver's own user, locked.
    FileDescriptor held(::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ASSERT_TRUE(held.IsOpen());
    ASSERT_EQ(::flock(held.Get(), LOCK_EX), 0);

    ChildProcess save({"/usr/bin/env", "LIST_TOOL_PAUSE=lock-look", kListTool, "write", list, "lab",
                       "001A2B3C4D5F", "s"});
    ASSERT_EQ(save.ReadLine(), "opened");
    // The holder is done: it removes the lock file while still holding it, and lets go only
    // after the saver has looked.
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    save.CloseInput();

    EXPECT_EQ(save.ReadLine(), "done");
    EXPECT_EQ(save.Wait(), 0);
    held.Reset();
    EXPECT_EQ(ReadBytes(list), kList + "[lab]\nMAC=001A2B3C4D5F\nSubnet=s\n");
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
}

// A saver that saves again and again lets a waiting one in at its next turn: the waiting save
// lands among the busy saver's first machines, not after its last.
TEST(WaitTest, ABusySaverCannotOvertakeAWaitingOne) {
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    constexpr int kBusyMachines = 100;
    ChildProcess busy({kListTool, "fill", list, "busy", std::to_string(kBusyMachines)});
    ASSERT_TRUE(WaitFor([&] { return ReadBytes(list).find("[busy1]") != std::string::npos; }));

    ChildProcess waiting({kListTool, "write", list, "waiting", "1", "s"});
    EXPECT_EQ(waiting.ReadLine(), "done");
    EXPECT_EQ(waiting.Wait(), 0);
    EXPECT_EQ(busy.Wait(), 0);

    std::vector<std::string> sections = TestList(list).ListSections();
    ASSERT_EQ(sections.size(), kBusyMachines + 1u);
    auto waitingAt = std::find(sections.begin(), sections.end(), "waiting");
    ASSERT_NE(waitingAt, sections.end());
    EXPECT_LT(waitingAt - sections.begin(), kBusyMachines / 2);
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
}

// The store owns no signal: a save that waited leaves every real-time signal's action and the
// thread's signal mask as they were, so that such a signal does to a program what it always does.
TEST(WaitTest, AWaitingSaveLeavesSignalsAlone) {
    auto actions = [] {
        std::vector<std::pair<void*, int>> found;
        for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
            struct sigaction action {};
            ::sigaction(number, nullptr, &action);
            found.emplace_back(reinterpret_cast<void*>(action.sa_handler), action.sa_flags);
        }
        sigset_t mask;
        ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
            found.emplace_back(nullptr, ::sigismember(&mask, number));
        }
        return found;
    };
    const auto before = actions();
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    WriteBytes(list, kList);
    ListHolder holder(list);
    ASSERT_TRUE(holder.Locked());
    std::thread release([&] {
        EXPECT_TRUE(WaitFor([&] { return HasOpen(::getpid(), folder / ".rousebeam.ini.lock"); }));
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(holder.Release(), 0);
    });
    EXPECT_EQ(SaveFailure(list), "");
    release.join();
    EXPECT_EQ(actions(), before);
}

// A list missing when a save starts that another program puts back before the save's rename
// (a restored backup, an editor that saves by renaming) is kept, with the new machine added.
TEST(ReturningListTest, IsChangedNotReplaced) {
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    std::string restored;
    for (int i = 0; i < 40; ++i) {
        restored +=
            "[pc" + std::to_string(i) + "]\nMAC=00-00-00-00-00-" + std::to_string(10 + i) + "\n";
    }

    ChildProcess save({"/usr/bin/env", "LIST_TOOL_PAUSE=rename", kListTool, "write", list, "lab",
                       "001A2B3C4D5F", "s"});
    ASSERT_EQ(save.ReadLine(), "renaming");
    WriteBytes(folder / "backup.ini", restored);
    ASSERT_EQ(::rename((folder / "backup.ini").c_str(), list.c_str()), 0);
    save.CloseInput();

    EXPECT_EQ(save.ReadLine(), "done");
    EXPECT_EQ(save.Wait(), 0);
    EXPECT_EQ(ReadBytes(list), restored + "[lab]\nMAC=001A2B3C4D5F\nSubnet=s\n");
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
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

// What someone who may not write the list puts at the lock file's path: a file of each mode,
// held or not, a link, a FIFO, a folder.
enum class Plant {
    kFile0600,
    kFile0644,
    kFile0666,
    kHeldFile0666,
    kHeldFile0600,
    kLink,
    kFifo,
    kFolder
};

struct PlantedLockCase {
    const char* name;
    Plant plant;
    mode_t folderMode;  // 01777: a sticky world-writable folder; 0775: the list's group's
    uid_t planter;      // 2003 is nobody the list knows; 2002 shares the folder's group
    bool plantStays;    // the saver may not remove it; it saves without the lock instead
};

// Returns a descriptor to keep open (a held lock) or none.
FileDescriptor PlantAt(const std::string& lock, const std::string& list, Plant plant,
                       uid_t planter) {
    FileDescriptor held;
    switch (plant) {
        case Plant::kLink:
            EXPECT_EQ(::symlink(list.c_str(), lock.c_str()), 0);
            break;
        case Plant::kFifo:
            EXPECT_EQ(::mkfifo(lock.c_str(), 0666), 0);
            break;
        case Plant::kFolder:
            EXPECT_EQ(::mkdir(lock.c_str(), 0777), 0);
            break;
        default:
            WriteBytes(lock, "");
            mode_t mode = plant == Plant::kFile0600 || plant == Plant::kHeldFile0600 ? 0600
                          : plant == Plant::kFile0644                                ? 0644
                                                                                     : 0666;
            EXPECT_EQ(::chmod(lock.c_str(), mode), 0);
            if (plant == Plant::kHeldFile0666 || plant == Plant::kHeldFile0600) {
                held.Reset(::open(lock.c_str(), O_RDONLY | O_CLOEXEC));
                EXPECT_EQ(::flock(held.Get(), LOCK_EX), 0);
            }
    }
    // The group the planter has (the shared group for its member, else its own).
    gid_t group = planter == 2002 ? kSharedGroup : planter;
    EXPECT_EQ(::lchown(lock.c_str(), planter, group), 0);
    return held;
}

std::vector<PlantedLockCase> PlantedLockCases() {
    const std::pair<const char*, Plant> kinds[] = {
        {"File0600", Plant::kFile0600},
        {"File0644", Plant::kFile0644},
        {"File0666", Plant::kFile0666},
        {"HeldFile0666", Plant::kHeldFile0666},
        {"HeldFile0600", Plant::kHeldFile0600},
        {"Link", Plant::kLink},
        {"Fifo", Plant::kFifo},
        {"Folder", Plant::kFolder},
    };
    std::vector<PlantedLockCase> cases;
    static std::vector<std::string> names;
    names.reserve(2 * std::size(kinds));
    for (const auto& [name, plant] : kinds) {
        names.push_back(std::string("Sticky") + name);
        cases.push_back({names.back().c_str(), plant, 01777, 2003, true});
        names.push_back(std::string("Group") + name);
        cases.push_back({names.back().c_str(), plant, 0775, 2002, false});
    }
    return cases;
}

class PlantedLockTest : public testing::TestWithParam<PlantedLockCase> {};

// Nobody who may not write the list can stop its saves: the list's owner (as a real user, so
// that the sticky rule holds) removes the plant where it may, else saves without the lock, and
// never waits for it.
TEST_P(PlantedLockTest, NeverStopsASave) {
    const PlantedLockCase& c = GetParam();
    if (::geteuid() != 0) {
        GTEST_SKIP() << "files of other users need root";
    }
    SharedFolder shared(c.folderMode, kList, 0644);
    const std::filesystem::path& folder = shared.Path();
    std::string list = shared.List();
    std::string lock = folder / ".rousebeam.ini.lock";
    FileDescriptor held = PlantAt(lock, list, c.plant, c.planter);

    ChildProcess save(AsUser(kListOwner, {kListTool, "write", list, "lab", "001A2B3C4D5F", "s"}));
    EXPECT_EQ(save.ReadLine(), "done");
    EXPECT_EQ(save.Wait(), 0);
    EXPECT_EQ(ReadBytes(list), kList + "[lab]\nMAC=001A2B3C4D5F\nSubnet=s\n");
    Names left =
        c.plantStays ? Names{".rousebeam.ini.lock", "rousebeam.ini"} : Names{"rousebeam.ini"};
    EXPECT_EQ(NamesIn(folder), left);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedLockTest, testing::ValuesIn(PlantedLockCases()),
                         [](const auto& info) { return info.param.name; });

// An outsider's lock file in a sticky folder stays, and the list's owner saves from four
// processes at once: the saves take turns on the list itself, and every one lands.
TEST(PlantedLockTest, SaversAtOnceLoseNothing) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "files of other users need root";
    }
    SharedFolder shared(01777, "", 0644);
    std::string list = shared.List();
    FileDescriptor held =
        PlantAt(shared.Path() / ".rousebeam.ini.lock", list, Plant::kFile0644, 2003);
    constexpr int kSaves = 60;
    std::vector<std::unique_ptr<ChildProcess>> savers;
    for (const char* prefix : {"a", "b", "c", "d"}) {
        savers.push_back(std::make_unique<ChildProcess>(
            AsUser(kListOwner, {kListTool, "saves", list, prefix, std::to_string(kSaves)})));
    }
    for (auto& saver : savers) {
        EXPECT_TRUE(saver->ReadLine(60s).starts_with("failures 0 ")) << "a save failed";
        EXPECT_EQ(saver->Wait(), 0);
    }
    EXPECT_EQ(TestList(list).ListSections().size(), 4u * kSaves);
    EXPECT_EQ(NamesIn(shared.Path()), (Names{".rousebeam.ini.lock", "rousebeam.ini"}));
}

// Where the savers lock the list itself, any reader of it may hold it; a save that waits past
// the bound for it does not call the holder a save (EBUSY, not ETIMEDOUT).
TEST(PlantedLockTest, AReaderHoldingTheListIsNotCalledASave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "files of other users need root";
    }
    SharedFolder shared(01777, kList, 0644);
    const std::string list = shared.List();
    FileDescriptor plant =
        PlantAt(shared.Path() / ".rousebeam.ini.lock", list, Plant::kFile0644, 2003);
    FileDescriptor reader(::open(list.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(reader.Get(), LOCK_SH), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        std::string report = "could not become the list's owner";
        if (::setgroups(0, nullptr) == 0 && ::setgid(kListOwner) == 0 &&
            ::setuid(kListOwner) == 0) {
            std::optional<ListFileFailure> failure = RewriteListFile(
                list,
                [](std::string_view) {
                    return Splices{Splice{0, 0, "[lab]\n"}};
                },
                {}, {}, 300ms);
            report = failure ? Failed(failure->step, failure->error) : "saved";
        }
        [[maybe_unused]] ssize_t ignored = ::write(ends[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string report;
    char buffer[256];
    for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(report, Failed(ListFileStep::kLock, EBUSY));
    EXPECT_EQ(ReadBytes(list), kList);
}

struct KillCase {
    const char* name;
    const char* inject;  // strace's: the call at which the save is killed
};

class KilledSaveTest : public testing::TestWithParam<KillCase> {};

// A save killed before its rename leaves its temporary (a copy of the list) and its lock file.
// Readers never see the temporary; the next save takes the lock and removes it.
TEST_P(KilledSaveTest, NextSaveLeavesNothingBehind) {
    if (!StraceWorks()) {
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

    ChildProcess save(KilledAt(GetParam().inject, {kListTool, "write", list, "new", "1", "s"}));
    ASSERT_EQ(save.Wait(), 128 + SIGKILL);
    Names left = NamesIn(folder.Path());
    ASSERT_EQ(left.size(), 3u) << testing::PrintToString(left);
    EXPECT_EQ(left[0], ".rousebeam.ini.lock");
    EXPECT_TRUE(left[1].starts_with(".rousebeam.ini.tmp")) << left[1];
    EXPECT_EQ(ReadBytes(list), text);
    EXPECT_FALSE(TestList(list).HasSection("new"));

    EXPECT_EQ(SaveFailure(list), "");
    EXPECT_EQ(ReadBytes(list), text + "[lab]\nMAC=001A2B3C4D5F\nSubnet=s\n");
    EXPECT_EQ(NamesIn(folder.Path()), Names{"rousebeam.ini"});
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledSaveTest,
                         testing::Values(KillCase{"WhileWriting", "write:signal=KILL:when=2"},
                                         KillCase{"BeforeTheRename", "fsync:signal=KILL:when=1"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rousebeam
