// Root's saves in a user's area: which identity a save takes, links that the user planted, first
// saves cut short or failing after they made folders, and folders that root left in the way.
// Users are real (setpriv, or a forked child that becomes user 65534); what root does runs in
// the test itself, with the user's HOME, as `su` without `-` leaves it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "Processes.h"
#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"
#include "machines/ListIdentity.h"
#include "machines/ListLocation.h"
#include "machines/ListPath.h"

namespace rousebeam {

void PrintTo(const FileSystemIdentity& identity, std::ostream* out) {
    *out << "{user " << identity.user << ", group " << identity.group << ", groups "
         << testing::PrintToString(identity.groups) << "}";
}

namespace {

using testing_files::NamesIn;
using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::WriteBytes;
using namespace testing_processes;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr uid_t kUser = 65534;
const std::string kAdministratorsList = "[Lab]\r\nMAC=001122334455\r\nSubnet=127.0.0.1\r\n";
const std::string kSecret = "[private]\nMAC=secret\n";

struct IdentityCase {
    const char* name;
    uid_t saver;
    uid_t owner;
    mode_t mode;
    std::optional<FileSystemIdentity> expected;
};

// User 1000 is known, with primary group 100; every other user is unknown.
std::optional<Account> KnownUsers(uid_t user) {
    if (user != 1000) {
        return std::nullopt;
    }
    return Account{100, {100, 27, 3000}};
}

class IdentityTest : public testing::TestWithParam<IdentityCase> {};

// Only root changes who it is, and only in a folder of another user, whose groups it takes (the
// kernel gives a setgid folder's group to what is made in it, as it does for the user).
TEST_P(IdentityTest, TakenInAFolder) {
    const IdentityCase& row = GetParam();
    struct stat folder {};
    folder.st_uid = row.owner;
    folder.st_gid = 3000;
    folder.st_mode = S_IFDIR | row.mode;
    EXPECT_EQ(IdentityIn(row.saver, folder, KnownUsers), row.expected);
}

const FileSystemIdentity kKnown{1000, 100, {100, 27, 3000}};

INSTANTIATE_TEST_SUITE_P(
    Rows, IdentityTest,
    testing::Values(IdentityCase{"UserInOwnFolder", 1000, 1000, 0700, std::nullopt},
                    IdentityCase{"UserInAnothersFolder", 1000, 2001, 0777, std::nullopt},
                    IdentityCase{"RootInOwnFolder", 0, 0, 0755, std::nullopt},
                    IdentityCase{"RootInKnownUsersFolder", 0, 1000, 0700, kKnown},
                    IdentityCase{"RootInKnownUsersSetgidFolder", 0, 1000, 02770, kKnown},
                    IdentityCase{"RootInUnknownUsersFolder", 0, 2001, 0755,
                                 FileSystemIdentity{2001, 3000, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The guard changes the calling thread only, and gives it back when it goes.
TEST(IdentityTest, GuardChangesTheThreadAndGivesItBack) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "taking another identity needs root";
    }
    const uid_t user = FileSystemUser();
    std::promise<void> going;
    std::future<uid_t> otherThread = std::async(std::launch::async, [&] {
        going.get_future().wait();
        return FileSystemUser();
    });
    {
        ScopedFileSystemIdentity guard({kUser, kUser, {3000}});
        ASSERT_EQ(guard.Error(), 0);
        EXPECT_EQ(FileSystemUser(), kUser);
        EXPECT_EQ(FileSystemGroup(), kUser);
        std::vector<gid_t> groups(::getgroups(0, nullptr));
        ::getgroups(static_cast<int>(groups.size()), groups.data());
        EXPECT_EQ(groups, std::vector<gid_t>{3000});
        going.set_value();
        EXPECT_EQ(otherThread.get(), user) << "another thread changed with this one";
    }
    EXPECT_EQ(FileSystemUser(), user);
    EXPECT_EQ(FileSystemGroup(), ::getegid());
}

// Root's folders, a user's home, and links between them, below a folder everyone may enter.
class AreaScene : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "folders of another user need root";
        }
        ::chmod(base_.c_str(), 0755);
        for (const char* folder : {"bin", "outside", "home"}) {
            fs::create_directory(base_ / folder);
            ::chmod((base_ / folder).c_str(), 0755);
        }
        WriteBytes(base_ / "bin/rousebeam.ini", kAdministratorsList);
        WriteBytes(base_ / "outside/secret.ini", kSecret);
        ::chmod((base_ / "outside/secret.ini").c_str(), 0644);
        ::chmod(home_.c_str(), 0700);
        ASSERT_EQ(::chown(home_.c_str(), kUser, kUser), 0);
    }

    // Made as the user would make them.
    void UsersFolder(const fs::path& path) const {
        fs::create_directories(path);
        for (fs::path at = path; at != home_; at = at.parent_path()) {
            ::chown(at.c_str(), kUser, kUser);
            ::chmod(at.c_str(), 0700);
        }
    }
    void UsersLink(const fs::path& target, const fs::path& link) const {
        fs::create_symlink(target, link);
        ASSERT_EQ(::lchown(link.c_str(), kUser, kUser), 0);
    }
    // Root's own list for the user, as root with the user's HOME finds it.
    MachineListFiles Own() const {
        return LocateMachineList({base_ / "bin/rousebeam", std::nullopt, home_.string(), true});
    }
    uid_t OwnerOf(const fs::path& path) const {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        return status.st_uid;
    }
    // Everything below the home that is not the user's.
    Names NotTheUsers() const {
        Names found;
        for (const auto& entry : fs::recursive_directory_iterator(home_)) {
            if (OwnerOf(entry.path()) != kUser) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }
    // The user's own save through the list tool, and its exit status.
    int UsersSave(const std::string& section) const {
        ChildProcess save(AsUser(kUser, {"env", "-u", "XDG_DATA_HOME", "HOME=" + home_.string(),
                                         Program(), "write-own", section, "1", "s"}));
        save.ReadLine();
        return save.Wait();
    }
    // A program of the test's beside the administrator's list, that the user may run.
    std::string Program() const {
        const fs::path program = base_ / "bin/rousebeam";
        if (!fs::exists(program)) {
            fs::copy_file(ROUSEBEAM_LIST_TOOL, program);
            ::chmod(program.c_str(), 0755);
        }
        return program.string();
    }

    TemporaryFolder folder_;
    fs::path base_ = folder_.Path();
    fs::path home_ = base_ / "home";
    std::string own_ = (home_ / ".local/share/rousebeam/rousebeam.ini").string();
};

struct AreaCase {
    const char* name;
    const char* path;  // below the base
    std::optional<uid_t> owner;
    Names below;
};

class AreaTest : public AreaScene, public testing::WithParamInterface<AreaCase> {};

// Where root's save becomes the user: at the first folder that is not root's, before any link
// in it is looked at.
TEST_P(AreaTest, StartsAtTheFirstFolderOfAnotherUser) {
    const AreaCase& row = GetParam();
    UsersFolder(home_ / ".local/share");
    fs::create_symlink(home_, base_ / "outside/to-home");
    UsersLink(base_ / "outside", home_ / "to-outside");
    std::optional<OthersArea> area = FindOthersArea((base_ / row.path).string());
    ASSERT_EQ(area.has_value(), row.owner.has_value());
    if (area) {
        EXPECT_EQ(area->status.st_uid, *row.owner);
        EXPECT_EQ(area->below, row.below);
        EXPECT_EQ(IdentityIn(0, area->status)->user, *row.owner);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AreaTest,
    testing::Values(AreaCase{"RootsFolder", "bin/rousebeam.ini", std::nullopt, {}},
                    AreaCase{"MissingInRootsFolder", "bin/new/rousebeam.ini", std::nullopt, {}},
                    AreaCase{"UsersHome",
                             "home/.local/share/rousebeam/rousebeam.ini",
                             kUser,
                             {".local", "share", "rousebeam", "rousebeam.ini"}},
                    AreaCase{"RootsLinkIntoTheHome",
                             "outside/to-home/x/rousebeam.ini",
                             kUser,
                             {"x", "rousebeam.ini"}},
                    AreaCase{"UsersLinkOutOfTheHome",
                             "home/to-outside/secret.ini",
                             kUser,
                             {"to-outside", "secret.ini"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Root's save walks as itself only through its own folders: a folder of the user's met on the
// way (one that appeared after the save chose whom to act as) is refused before anything in it
// is looked at.
TEST_F(AreaScene, RootAsItselfLooksInNoOtherUsersFolder) {
    UsersFolder(home_ / ".local");
    int error = 0;
    EXPECT_TRUE(FollowListPathToItsFolder((base_ / "bin/rousebeam.ini").string(), error));
    EXPECT_FALSE(FollowListPathToItsFolder((home_ / ".local/rousebeam.ini").string(), error));
    EXPECT_EQ(error, EACCES);
    fs::create_symlink(home_ / ".local", base_ / "outside/link");
    EXPECT_FALSE(FollowListPathToItsFolder((base_ / "outside/link/x.ini").string(), error));
    EXPECT_EQ(error, EACCES);
    // Reads are not saves: root still reads what the user keeps.
    WriteBytes(home_ / ".local/rousebeam.ini", kSecret);
    EXPECT_EQ(TestList(home_ / ".local/rousebeam.ini").ListSections(), Names{"private"});
}

enum class Plant { kListToRootsFile, kFolderToRootsFolder, kListToOwnFile, kFolderToOwnFolder };

struct PlantCase {
    const char* name;
    Plant plant;
    bool saved;
};

class PlantedLinkUnderRootTest : public AreaScene, public testing::WithParamInterface<PlantCase> {};

// The user plants a link on the way to their own list; root saves with the user's HOME. Root
// follows it as the user would: to the user's own files, which stay the user's, never into
// root's.
TEST_P(PlantedLinkUnderRootTest, FollowedOnlyAsTheUser) {
    const PlantCase& row = GetParam();
    const fs::path share = home_ / ".local/share";
    const fs::path mine = home_ / "mine";
    UsersFolder(share);
    UsersFolder(mine);
    std::string written;  // where a save that follows the link writes
    switch (row.plant) {
        case Plant::kListToRootsFile:
            UsersFolder(share / "rousebeam");
            UsersLink(base_ / "outside/secret.ini", own_);
            break;
        case Plant::kFolderToRootsFolder:
            UsersLink(base_ / "outside", share / "rousebeam");
            break;
        case Plant::kListToOwnFile:
            UsersFolder(share / "rousebeam");
            WriteBytes(mine / "list.ini", kSecret);
            ::chown((mine / "list.ini").c_str(), kUser, kUser);
            UsersLink(mine / "list.ini", own_);
            written = mine / "list.ini";
            break;
        case Plant::kFolderToOwnFolder:
            UsersLink(mine, share / "rousebeam");
            written = mine / "rousebeam.ini";
            break;
    }
    try {
        TestList(Own()).WriteMachine("Root", "00AABBCCDDEE", "s");
        EXPECT_TRUE(row.saved) << "the save went through the link";
    } catch (const EIniFileException& error) {
        EXPECT_FALSE(row.saved) << error.Message();
        EXPECT_EQ(error.Message(), "Unable to write to " + own_);
    }
    EXPECT_EQ(ReadBytes(base_ / "outside/secret.ini"), kSecret);
    EXPECT_EQ(NamesIn(base_ / "outside"), Names{"secret.ini"});
    EXPECT_EQ(OwnerOf(base_ / "outside/secret.ini"), 0u);
    if (row.saved) {
        EXPECT_EQ(TestList(written).ListSections().back(), "Root");
    }
    EXPECT_EQ(NotTheUsers(), Names{});
    EXPECT_EQ(ReadBytes(base_ / "bin/rousebeam.ini"), kAdministratorsList);
}

INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedLinkUnderRootTest,
    testing::Values(PlantCase{"ListLinksToRootsFile", Plant::kListToRootsFile, false},
                    PlantCase{"FolderLinksToRootsFolder", Plant::kFolderToRootsFolder, false},
                    PlantCase{"ListLinksToTheUsersFile", Plant::kListToOwnFile, true},
                    PlantCase{"FolderLinksToTheUsersFolder", Plant::kFolderToOwnFolder, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Beside a program in a folder of the user's, the user's link to a file of root's is followed as
// the user: root's save fails and the file stays as it was.
TEST_F(AreaScene, LinkBesideAProgramInTheUsersFolder) {
    const fs::path bin = home_ / "bin";
    UsersFolder(bin);
    ::chmod(home_.c_str(), 0755);
    ::chmod(bin.c_str(), 0755);
    UsersLink(base_ / "outside/secret.ini", bin / "rousebeam.ini");
    try {
        TestList(bin / "rousebeam.ini").WriteMachine("Root", "00AABBCCDDEE", "s");
        ADD_FAILURE() << "the save went through the link";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + (bin / "rousebeam.ini").string());
        EXPECT_EQ(error.Folder(), (base_ / "outside").string());
        EXPECT_EQ(error.FolderOwner(), 0u);
    }
    EXPECT_EQ(ReadBytes(base_ / "outside/secret.ini"), kSecret);
    EXPECT_EQ(NamesIn(base_ / "outside"), Names{"secret.ini"});
    EXPECT_EQ(NamesIn(bin), Names{"rousebeam.ini"});
}

struct CutCase {
    const char* name;
    const char* inject;  // strace's
    bool asRoot;         // else as the user
    bool saved;          // else it fails, and nothing is left
};

class CutShortTest : public AreaScene, public testing::WithParamInterface<CutCase> {};

// A first save that is killed (root's for the user) leaves nothing that is not the user's, and
// the user saves afterwards; one that fails after it made folders takes them away.
TEST_P(CutShortTest, LeavesNothingOfRootsOrOfAFailedSave) {
    const CutCase& row = GetParam();
    if (!StraceWorks()) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    const std::string beside = (base_ / "bin/rousebeam.ini").string();
    std::vector<std::string> save = {"env",
                                     "-u",
                                     "XDG_DATA_HOME",
                                     "HOME=" + home_.string(),
                                     "LIST_TOOL_PACKAGED=1",
                                     "LIST_TOOL_FAIL_READ=" + beside,
                                     Program(),
                                     "write-own",
                                     "Root",
                                     "00AABBCCDDEE",
                                     "s"};
    if (row.inject[0] == '\0') {
        save.insert(save.begin() + 5, "LIST_TOOL_FAIL_READ_AFTER=1");
    } else {
        save[5] = "LIST_TOOL_FAIL_READ=";
    }
    if (!row.asRoot) {
        save = AsUser(kUser, save);
    }
    ChildProcess process(row.inject[0] == '\0' ? save : KilledAt(row.inject, save));
    const bool killed = std::string(row.inject).find("signal=KILL") != std::string::npos;
    EXPECT_EQ(process.ReadLine(), row.saved ? "done" : "");
    EXPECT_EQ(process.Wait(), killed ? 128 + SIGKILL : row.saved ? 0 : 1);
    EXPECT_EQ(NotTheUsers(), Names{});
    if (!killed && !row.saved) {
        EXPECT_EQ(NamesIn(home_), Names{});
    }
    if (row.saved) {
        EXPECT_EQ(TestList(own_).ListSections(), (Names{"Lab", "Root"}));
    }
    EXPECT_EQ(UsersSave("Users"), 0);
    EXPECT_EQ(TestList(own_).ListSections().back(), "Users");
    EXPECT_EQ(ReadBytes(beside), kAdministratorsList);
}

// A first save syncs the temporary (1) and the home (2) on its own thread, while other threads
// sync the two folders it made that hold the next (strace counts each thread's calls), then
// renames and syncs the list's folder (3).
INSTANTIATE_TEST_SUITE_P(
    Moments, CutShortTest,
    testing::Values(
        CutCase{"RootKilledAfterTheFirstFolder", "mkdirat:signal=KILL:when=2", true, false},
        CutCase{"RootKilledAmongTheFolderSyncs", "fsync:signal=KILL:when=2", true, false},
        CutCase{"RootKilledAtTheRename", "renameat2:signal=KILL", true, false},
        CutCase{"RootKilledAfterTheRename", "fsync:signal=KILL:when=3", true, false},
        CutCase{"RootsTemporaryWriteFails", "write:error=ENOSPC:when=1", true, false},
        CutCase{"RootsFolderSyncFails", "fsync:error=EIO:when=2", true, false},
        CutCase{"UsersTemporarySyncFails", "fsync:error=EIO:when=1", false, false},
        CutCase{"UsersFolderSyncFails", "fsync:error=EIO:when=2", false, false},
        CutCase{"UsersRenameFails", "renameat2:error=EIO", false, false},
        CutCase{"ReadFailsAfterTheFirstRead", "", false, true},
        CutCase{"RootsReadFailsAfterTheFirstRead", "", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What a save of an older version left when it was cut short between making a folder as root and
// giving it to the user, and root's later saves into it.
class LeftByRootTest : public AreaScene {
protected:
    void LeaveRootsFolder(const fs::path& folder, bool withList) {
        fs::create_directories(folder.parent_path());
        UsersFolder(folder.parent_path());
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
        if (withList) {
            WriteBytes(folder / "rousebeam.ini", "[Root]\nMAC=1\n");
        }
    }

    // The user's save in a child that is the user; "" or the failure and the folder it names.
    std::string SaveAsTheUser() const {
        int ends[2];
        if (::pipe(ends) != 0) {
            return "pipe";
        }
        pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            std::string report;
            if (!BecomeNobody()) {
                report = "could not become the user";
            } else {
                try {
                    TestList(Own()).WriteMachine("Users", "1", "s");
                } catch (const EIniFileException& error) {
                    report = std::string(std::strerror(error.Errno())) + " " + error.Folder() +
                             " of " + std::to_string(error.FolderOwner());
                }
            }
            [[maybe_unused]] ssize_t ignored = ::write(ends[1], report.data(), report.size());
            ::_exit(0);
        }
        ::close(ends[1]);
        std::string report;
        char buffer[512];
        for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
            report.append(buffer, static_cast<std::size_t>(count));
        }
        ::close(ends[0]);
        ::waitpid(child, nullptr, 0);
        return report;
    }
};

// An empty folder of root's in the user's way is made anew by the user's next save.
TEST_F(LeftByRootTest, EmptyFolderIsMadeAnewByTheUser) {
    for (const char* left : {".local/share/rousebeam", ".local"}) {
        SCOPED_TRACE(left);
        fs::remove_all(home_ / ".local");
        LeaveRootsFolder(home_ / left, false);
        EXPECT_EQ(SaveAsTheUser(), "");
        EXPECT_EQ(TestList(own_).ListSections(), (Names{"Lab", "Users"}));
        EXPECT_EQ(NotTheUsers(), Names{});
        EXPECT_EQ(testing_files::ModeOf(home_ / left), 0700u);
    }
}

// One that root saved a list into names itself and its owner in the user's failure; root's next
// save gives both back, and the user saves again.
TEST_F(LeftByRootTest, FolderWithRootsListIsGivenBackByRoot) {
    const fs::path folder = home_ / ".local/share/rousebeam";
    LeaveRootsFolder(folder, true);
    EXPECT_EQ(SaveAsTheUser(),
              std::string(std::strerror(EACCES)) + " " + folder.string() + " of 0");

    TestList(Own()).WriteMachine("Root again", "2", "s");
    EXPECT_EQ(NotTheUsers(), Names{});
    EXPECT_EQ(testing_files::ModeOf(folder), 0700u);
    EXPECT_EQ(SaveAsTheUser(), "");
    EXPECT_EQ(TestList(own_).ListSections(), (Names{"Root", "Root again", "Users"}));
}

}  // namespace
}  // namespace rousebeam
