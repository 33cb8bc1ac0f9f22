// Where the machine list lives when the program's folder is not the user's to change, and the
// user's own list that starts as a copy of the one beside the executable.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Processes.h"
#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"
#include "machines/ListLocation.h"

namespace rousebeam {

void PrintTo(const MachineListFiles& files, std::ostream* out) {
    *out << "{path \"" << files.path << "\", startingList \"" << files.startingList
         << "\", createsFolders " << files.createsFolders << ", noHome " << files.noHome << "}";
}

namespace {

using testing_files::ModeOf;
using testing_files::NamesIn;
using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::Utf16File;
using testing_files::WriteBytes;
using testing_processes::BecomeNobody;
using testing_processes::ChildProcess;
using Names = std::vector<std::string>;

constexpr char kExecutable[] = "/opt/rb/rousebeam";
constexpr char kBeside[] = "/opt/rb/rousebeam.ini";

struct RuleCase {
    const char* name;
    bool packaged;
    bool folderReplaceable;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    MachineListFiles expected;
    bool administratorsListExists = false;
};

MachineListFiles Own(const std::string& path) {
    return {path, kBeside, true, false};
}

const MachineListFiles kBesideExecutable{kBeside, "", false, false};
const MachineListFiles kNoHome{kNoHomeListName, kBeside, false, true};

mode_t Umask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

class LocationRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(LocationRuleTest, ChoosesTheList) {
    const RuleCase& row = GetParam();
    std::vector<std::string> asked;
    MachineListFiles files = LocateMachineList(
        {kExecutable, row.xdgDataHome, row.home, row.packaged, row.administratorsListExists},
        [&](const std::string& folder) {
            asked.push_back(folder);
            return row.folderReplaceable;
        });
    EXPECT_EQ(files, row.expected);
    // A packaged build does not even look at its folder.
    EXPECT_EQ(asked, row.packaged ? Names{} : Names{"/opt/rb/"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LocationRuleTest,
    testing::Values(RuleCase{"FolderTheUsers", false, true, "/x/data", "/home/ann",
                             kBesideExecutable},
                    RuleCase{"FolderTheUsersWithoutHome", false, true, std::nullopt, std::nullopt,
                             kBesideExecutable},
                    RuleCase{"PackagedAlthoughTheFolderIsTheUsers", true, true, std::nullopt,
                             "/root", Own("/root/.local/share/rousebeam/rousebeam.ini")},
                    RuleCase{"FolderNotTheUsers", false, false, std::nullopt, "/home/ann",
                             Own("/home/ann/.local/share/rousebeam/rousebeam.ini")},
                    RuleCase{"DataHomeSet", false, false, "/x/data", "/home/ann",
                             Own("/x/data/rousebeam/rousebeam.ini")},
                    RuleCase{"DataHomeWithTrailingSlash", true, false, "/x/data/", "/home/ann",
                             Own("/x/data/rousebeam/rousebeam.ini")},
                    RuleCase{"DataHomeEmpty", false, false, "", "/home/ann",
                             Own("/home/ann/.local/share/rousebeam/rousebeam.ini")},
                    RuleCase{"DataHomeRelative", false, false, "x/data", "/home/ann/",
                             Own("/home/ann/.local/share/rousebeam/rousebeam.ini")},
                    RuleCase{"HomeIsTheRoot", false, false, std::nullopt, "/",
                             Own("/.local/share/rousebeam/rousebeam.ini")},
                    RuleCase{"DataHomeIsTheRoot", false, false, "/", "/home/ann",
                             Own("/rousebeam/rousebeam.ini")},
                    RuleCase{"DataHomeIsTheRootTwice", true, false, "//", "/home/ann",
                             Own("/rousebeam/rousebeam.ini")},
                    RuleCase{"HomeMissingButDataHomeSet", false, false, "/x/data", std::nullopt,
                             Own("/x/data/rousebeam/rousebeam.ini")},
                    RuleCase{"HomeMissing", false, false, std::nullopt, std::nullopt, kNoHome},
                    RuleCase{"HomeEmpty", true, false, "", "", kNoHome},
                    RuleCase{"HomeAndDataHomeRelative", false, false, "data", "home", kNoHome},
                    // The administrator's list in /etc is the packaged build's alone.
                    RuleCase{"PackagedStartsFromEtc",
                             true,
                             true,
                             std::nullopt,
                             "/home/ann",
                             {"/home/ann/.local/share/rousebeam/rousebeam.ini", kAdministratorsList,
                              true, false},
                             true},
                    RuleCase{"PackagedWithoutHomeStartsFromEtc",
                             true,
                             false,
                             std::nullopt,
                             std::nullopt,
                             {kNoHomeListName, kAdministratorsList, false, true},
                             true},
                    RuleCase{"NotPackagedLeavesEtcAlone", false, false, std::nullopt, "/home/ann",
                             Own("/home/ann/.local/share/rousebeam/rousebeam.ini"), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The running program's rule is the same rule, fed from /proc/self/exe, the environment and
// the build.
TEST(LocationRuleTest, RunningProgram) {
    auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    EXPECT_EQ(LocateMachineList(),
              LocateMachineList({std::filesystem::read_symlink("/proc/self/exe").string(),
                                 environment("XDG_DATA_HOME"), environment("HOME"), kPackagedBuild,
                                 AdministratorsListExists()}));
}

// The running rule with a list in /etc, in a mount namespace of the test's own where /etc is a
// scratch folder: a packaged build's users start from it, and from the list beside the
// executable once it is gone; other builds never look there.
TEST(LocationRuleTest, AdministratorsListInEtc) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a mount namespace of its own needs root";
    }
    TemporaryFolder etc;
    std::filesystem::create_directory(etc.Path() / "rousebeam");
    WriteBytes(etc.Path() / "rousebeam/rousebeam.ini", "[Lab]\n");
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(etc.Path().c_str(), "/etc", nullptr, MS_BIND, nullptr) != 0) {
            ::_exit(77);
        }
        const std::string beside =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "rousebeam.ini";
        const std::string withList = LocateMachineList().startingList;
        std::filesystem::remove("/etc/rousebeam/rousebeam.ini");
        const std::string withoutList = LocateMachineList().startingList;
        const bool right = kPackagedBuild ? withList == kAdministratorsList && withoutList == beside
                                          : withList == withoutList;
        ::_exit(right ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no mount namespace here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A program in a folder the user may not change, and the user's home, both in a scratch folder.
class OwnListTest : public testing::Test {
protected:
    OwnListTest() {
        std::filesystem::create_directory(folder_.Path() / "bin");
        std::filesystem::create_directory(home_);
    }

    MachineListFiles Locate(std::optional<std::string> home) const {
        return LocateMachineList({folder_ / "bin/rousebeam", std::nullopt, std::move(home), false},
                                 [](const std::string&) { return false; });
    }

    // The bytes a save makes of a list that held these.
    std::string Changed(const std::string& bytes, bool remove = false) const {
        std::string scratch = folder_ / "scratch.ini";
        WriteBytes(scratch, bytes);
        if (remove) {
            TestList(scratch).RemoveMachine("lab");
        } else {
            TestList(scratch).WriteMachine("New", "00AABBCCDDEE", "s");
        }
        std::string changed = ReadBytes(scratch);
        std::filesystem::remove(scratch);
        return changed;
    }

    TemporaryFolder folder_;
    std::string home_ = folder_ / "home";
    std::string beside_ = folder_ / "bin/rousebeam.ini";
    std::string own_ = folder_ / "home/.local/share/rousebeam/rousebeam.ini";
};

struct SeenCase {
    const char* name;
    std::optional<std::string> beside;
    std::optional<std::string> own;
};

class ListSeenTest : public OwnListTest, public testing::WithParamInterface<SeenCase> {};

const std::string kAdministratorsList = "[Lab]\r\nMAC=001122334455\r\nSubnet=127.0.0.1\r\n";
const std::string kUsersList = "[Mine]\nMAC=665544332211\n";

// Reads come from the user's list once it exists, else from the one beside the executable; the
// first save starts from the bytes that were read, and the list beside the executable stays.
TEST_P(ListSeenTest, ReadsAndFirstSave) {
    const SeenCase& row = GetParam();
    if (row.beside) {
        WriteBytes(beside_, *row.beside);
    }
    if (row.own) {
        std::filesystem::create_directories(std::filesystem::path(own_).parent_path());
        WriteBytes(own_, *row.own);
    }
    TestList store(Locate(home_));
    const bool readsBeside = row.beside && !row.own;
    const std::string read = row.own ? *row.own : row.beside.value_or("");
    EXPECT_EQ(Locate(home_).path, own_);
    EXPECT_EQ(store.ReadPath(), readsBeside ? beside_ : own_);
    EXPECT_EQ(store.ListSections(), TestList(readsBeside ? beside_ : own_).ListSections());

    store.WriteMachine("New", "00AABBCCDDEE", "s");
    EXPECT_EQ(ReadBytes(own_), Changed(read));
    EXPECT_EQ(store.ReadPath(), own_);
    if (row.beside) {
        EXPECT_EQ(ReadBytes(beside_), *row.beside);
    } else {
        EXPECT_FALSE(std::filesystem::exists(beside_));
    }
    if (!row.own) {
        for (const char* folder :
             {"home/.local", "home/.local/share", "home/.local/share/rousebeam"}) {
            EXPECT_EQ(ModeOf(folder_ / folder), 0700u) << folder;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ListSeenTest,
                         testing::Values(SeenCase{"BesideOnly", kAdministratorsList, std::nullopt},
                                         SeenCase{"Neither", std::nullopt, std::nullopt},
                                         SeenCase{"Both", kAdministratorsList, kUsersList},
                                         SeenCase{"OwnOnly", std::nullopt, kUsersList}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnListTest, RemovingFromTheStartingListMakesTheUsersList) {
    WriteBytes(beside_, kAdministratorsList + "[lab]\r\nMAC=1\r\n");
    TestList(Locate(home_)).RemoveMachine("lab");
    EXPECT_EQ(ReadBytes(own_), Changed(kAdministratorsList + "[lab]\r\nMAC=1\r\n", true));
    EXPECT_EQ(ReadBytes(beside_), kAdministratorsList + "[lab]\r\nMAC=1\r\n");
}

// A save with nothing to change leaves the user without a list of their own.
TEST_F(OwnListTest, SaveThatChangesNothingMakesNoList) {
    WriteBytes(beside_, kAdministratorsList);
    TestList(Locate(home_)).RemoveMachine("Absent");
    EXPECT_FALSE(std::filesystem::exists(own_));
}

// Without a usable home the list beside the executable still reads, and a save fails naming
// the list it could not form, without writing anything anywhere.
TEST_F(OwnListTest, NoHome) {
    WriteBytes(beside_, kAdministratorsList);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(home_);
    TestList store(Locate(std::nullopt));
    EXPECT_EQ(store.ListSections(), Names{"Lab"});
    EXPECT_EQ(store.ReadPath(), beside_);
    try {
        store.WriteMachine("New", "00AABBCCDDEE", "s");
        ADD_FAILURE() << "the save did not fail";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.Message(), "Unable to write to ~/.local/share/rousebeam/rousebeam.ini");
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(NamesIn(home_), Names{});
    EXPECT_EQ(ReadBytes(beside_), kAdministratorsList);

    std::filesystem::remove(beside_);
    EXPECT_EQ(TestList(Locate(std::nullopt)).ListSections(), Names{});
}

// A folder above the user's list that cannot be made fails the save with the list's name.
TEST_F(OwnListTest, FolderThatCannotBeMade) {
    WriteBytes(home_ + "/.local", "a file where a folder belongs");
    try {
        TestList(Locate(home_)).WriteMachine("New", "00AABBCCDDEE", "s");
        ADD_FAILURE() << "the save did not fail";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + own_);
    }
}

struct FolderCase {
    const char* name;
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool replaceable;  // for user and group 65534 without supplementary groups
};

// Whether user 65534 may create and replace files in folders of several owners and modes.
TEST(MayReplaceFilesInTest, AsAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making folders of other owners needs root";
    }
    const FolderCase rows[] = {
        {"OwnFolder", 0755, 65534, 65534, true},
        {"OwnFolderWithoutWriteBit", 0555, 65534, 65534, false},
        {"OthersFolder", 0755, 0, 0, false},
        {"OpenToAll", 0777, 0, 0, true},
        {"SharedWithTheGroup", 0775, 0, 65534, true},
        {"WritableButNotSearchable", 0766, 0, 0, false},
        {"StickyOthersFolder", 01777, 0, 0, false},
        {"StickyOwnFolder", 01777, 65534, 65534, true},
    };
    TemporaryFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    for (const FolderCase& row : rows) {
        std::string path = folder / row.name;
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        ASSERT_EQ(::chown(path.c_str(), row.owner, row.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), row.mode), 0);
    }
    pid_t child = ::fork();
    if (child == 0) {
        int answers = 0;
        if (!BecomeNobody()) {
            ::_exit(255);
        }
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            answers |= MayReplaceFilesIn(folder / rows[i].name) ? 1 << i : 0;
        }
        ::_exit(answers);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 255) << "could not become user 65534";
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ((WEXITSTATUS(status) >> i & 1) != 0, rows[i].replaceable) << rows[i].name;
    }
    // Root replaces anyone's files, also in a sticky folder.
    EXPECT_TRUE(MayReplaceFilesIn(folder / "StickyOwnFolder"));
}

struct CopyCase {
    const char* name;
    std::string administratorsList;
    std::string usersList;  // after setting Lab's MAC to 00AABBCCDDEE
};

const std::string kCodePageList =
    "; Rechner\r\n[Caf\xE9]\r\nMAC=00-11-22-33-44-55\r\nSubnet=192.168.1.255\r\n"
    "[Lab]\r\nMAC=001122334466\r\nSubnet=127.0.0.1\r\n";
const std::u16string kUnicodeList =
    u"; Rechner\r\n[B\u00fcro]\r\nMAC=00-11-22-33-44-55\r\nSubnet=192.168.1.255\r\n"
    u"[Lab]\r\nMAC=001122334466\r\nSubnet=127.0.0.1\r\n";

class FirstSaveTest : public testing::TestWithParam<CopyCase> {};

// The real rule of a program in a folder that user 65534 may not change: the first save makes
// that user's list from the administrator's bytes, which stay as they were.
TEST_P(FirstSaveTest, CopiesTheAdministratorsBytes) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "running as another user needs root";
    }
    const CopyCase& row = GetParam();
    TemporaryFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const std::filesystem::path bin = folder.Path() / "bin";
    const std::filesystem::path home = folder.Path() / "home";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(home);
    ASSERT_EQ(::chmod(bin.c_str(), 0755), 0);
    ASSERT_EQ(::chown(home.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
    std::filesystem::copy_file(ROUSEBEAM_LIST_TOOL, bin / "rousebeam");
    ASSERT_EQ(::chmod((bin / "rousebeam").c_str(), 0755), 0);
    WriteBytes(bin / "rousebeam.ini", row.administratorsList);

    ChildProcess save({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env", "-u",
                       "XDG_DATA_HOME", "HOME=" + home.string(), bin / "rousebeam", "write-own",
                       "Lab", "00AABBCCDDEE", "127.0.0.1"});
    EXPECT_EQ(save.ReadLine(), "done");
    EXPECT_EQ(save.Wait(), 0);

    const std::filesystem::path own = home / ".local/share/rousebeam/rousebeam.ini";
    EXPECT_EQ(ReadBytes(bin / "rousebeam.ini"), row.administratorsList);
    EXPECT_EQ(NamesIn(bin), (Names{"rousebeam", "rousebeam.ini"}));
    EXPECT_EQ(ReadBytes(own), row.usersList);
    struct stat status {};
    ASSERT_EQ(::stat(own.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    for (const char* created : {".local", ".local/share", ".local/share/rousebeam"}) {
        EXPECT_EQ(ModeOf(home / created), 0700u) << created;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FirstSaveTest,
    testing::Values(CopyCase{"CodePage1252WithCrLf", kCodePageList,
                             "; Rechner\r\n[Caf\xE9]\r\nMAC=00-11-22-33-44-55\r\n"
                             "Subnet=192.168.1.255\r\n[Lab]\r\nMAC=00AABBCCDDEE\r\n"
                             "Subnet=127.0.0.1\r\n"},
                    CopyCase{"Utf16", Utf16File(kUnicodeList, true),
                             Utf16File(u"; Rechner\r\n[B\u00fcro]\r\nMAC=00-11-22-33-44-55\r\n"
                                       u"Subnet=192.168.1.255\r\n[Lab]\r\nMAC=00AABBCCDDEE\r\n"
                                       u"Subnet=127.0.0.1\r\n",
                                       true)}),
    [](const auto& info) { return std::string(info.param.name); });

struct OwnerCase {
    const char* name;
    uid_t user;      // owns the home or the program's folder
    gid_t expected;  // the group of what root makes there: the user's primary group, or the
                     // folder's own (3000) for a user the system does not know
    bool setgid;     // the user's folders give their group (3000) to what is made in them
};

const OwnerCase kOwnerCases[] = {{"KnownUser", 65534, 65534, false},
                                 {"UnknownUser", 2001, 3000, false},
                                 {"SetgidFolder", 65534, 3000, true}};

class RootInAUsersAreaTest : public testing::TestWithParam<OwnerCase> {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "saving as root in another user's folder needs root";
        }
        ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
    }

    // A folder of the user, of group 3000, as a home or a personal program folder is.
    std::filesystem::path UsersFolder(const std::string& name, mode_t mode) const {
        std::filesystem::path path = folder_.Path() / name;
        EXPECT_TRUE(std::filesystem::create_directory(path));
        EXPECT_EQ(::chown(path.c_str(), GetParam().user, 3000), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode | (GetParam().setgid ? S_ISGID : 0)), 0);
        return path;
    }

    void ExpectTheUsers(const std::filesystem::path& path, mode_t mode) const {
        struct stat status {};
        ASSERT_EQ(::lstat(path.c_str(), &status), 0) << path;
        EXPECT_EQ(status.st_uid, GetParam().user) << path;
        EXPECT_EQ(status.st_gid, GetParam().expected) << path;
        const mode_t inherited = S_ISDIR(status.st_mode) && GetParam().setgid ? S_ISGID : 0;
        EXPECT_EQ(status.st_mode & 07777, mode | inherited) << path;
    }

    // The user's own save afterwards, as a real user.
    void ExpectTheUserSaves(const std::string& list) const {
        ChildProcess save({"setpriv", "--reuid=" + std::to_string(GetParam().user),
                           "--regid=" + std::to_string(GetParam().expected), "--clear-groups",
                           testing_processes::ListToolForEveryone(), "write", list, "Users", "1",
                           "s"});
        EXPECT_EQ(save.ReadLine(), "done");
        EXPECT_EQ(save.Wait(), 0);
        EXPECT_EQ(TestList(list).ListSections(), (Names{"Root", "Users"}));
    }

    TemporaryFolder folder_;
};

// Root with the user's HOME (su without -) and a program that keeps each user's own list: the
// folders and the list it makes are the user's, so the user still saves and may still make
// folders in ~/.local/share.
TEST_P(RootInAUsersAreaTest, OwnListAndItsFolders) {
    const std::filesystem::path home = UsersFolder("home", 0700);
    MachineListFiles files =
        LocateMachineList({folder_ / "bin/rousebeam", std::nullopt, home.string(), true});
    TestList(files).WriteMachine("Root", "00AABBCCDDEE", "s");
    for (const char* made : {".local", ".local/share", ".local/share/rousebeam"}) {
        ExpectTheUsers(home / made, 0700);
    }
    ExpectTheUsers(files.path, 0666 & ~Umask());
    EXPECT_EQ(NamesIn(home / ".local/share/rousebeam"), Names{"rousebeam.ini"});
    ExpectTheUserSaves(files.path);
}

// The list beside a program in the user's own folder: a new list and one that an earlier root
// save left as root's both end up the user's.
TEST_P(RootInAUsersAreaTest, ListBesideTheProgram) {
    for (bool rootsListThere : {false, true}) {
        SCOPED_TRACE(rootsListThere ? "root's list there" : "no list yet");
        const std::filesystem::path bin =
            UsersFolder(rootsListThere ? "bin-with-list" : "bin", 0755);
        const std::string list = bin / "rousebeam.ini";
        if (rootsListThere) {
            WriteBytes(list, "");
            ASSERT_EQ(::chmod(list.c_str(), 0644), 0);
        }
        TestList(list).WriteMachine("Root", "00AABBCCDDEE", "s");
        ExpectTheUsers(list, rootsListThere ? 0644 : 0666 & ~Umask());
        EXPECT_EQ(NamesIn(bin), Names{"rousebeam.ini"});
        ExpectTheUserSaves(list);
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, RootInAUsersAreaTest, testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What makes an administrator's list "no list" for the first save, and what fails it.
enum class Starting { kUnreadable, kFolder, kFifo, kReadFails };

struct StartingCase {
    const char* name;
    Starting starting;
};

class StartingListTest : public testing::TestWithParam<StartingCase> {};

// The first save of user 65534, through the real rule: a starting list the user cannot have
// (not theirs to read, not a regular file) is none, as the window shows it; one that fails
// while it is read (EIO, injected) fails the save, and nothing is made.
TEST_P(StartingListTest, FirstSave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "running as another user needs root";
    }
    const StartingCase& row = GetParam();
    TemporaryFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const std::filesystem::path bin = folder.Path() / "bin";
    const std::filesystem::path home = folder.Path() / "home";
    const std::filesystem::path beside = bin / "rousebeam.ini";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(home);
    ASSERT_EQ(::chmod(bin.c_str(), 0755), 0);
    ASSERT_EQ(::chown(home.c_str(), 65534, 65534), 0);
    std::filesystem::copy_file(ROUSEBEAM_LIST_TOOL, bin / "rousebeam");
    ASSERT_EQ(::chmod((bin / "rousebeam").c_str(), 0755), 0);
    switch (row.starting) {
        case Starting::kUnreadable:
        case Starting::kReadFails:
            WriteBytes(beside, kAdministratorsList);
            ASSERT_EQ(::chmod(beside.c_str(), row.starting == Starting::kReadFails ? 0644 : 0600),
                      0);
            break;
        case Starting::kFolder:
            std::filesystem::create_directory(beside);
            break;
        case Starting::kFifo:
            ASSERT_EQ(::mkfifo(beside.c_str(), 0644), 0);
            break;
    }

    const bool fails = row.starting == Starting::kReadFails;
    ChildProcess save({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env", "-u",
                       "XDG_DATA_HOME", "HOME=" + home.string(),
                       "LIST_TOOL_FAIL_READ=" + std::string(fails ? beside.string() : ""),
                       bin / "rousebeam", "write-own", "New", "00AABBCCDDEE", "s"});
    EXPECT_EQ(save.ReadLine(), fails ? "" : "done");
    EXPECT_EQ(save.Wait(), fails ? 1 : 0);

    const std::filesystem::path own = home / ".local/share/rousebeam/rousebeam.ini";
    if (fails) {
        EXPECT_EQ(NamesIn(home), Names{});
    } else {
        EXPECT_EQ(ReadBytes(own), "[New]\nMAC=00AABBCCDDEE\nSubnet=s\n");
    }
    if (row.starting != Starting::kFolder && row.starting != Starting::kFifo) {
        EXPECT_EQ(ReadBytes(beside), kAdministratorsList);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartingListTest,
                         testing::Values(StartingCase{"NotTheUsersToRead", Starting::kUnreadable},
                                         StartingCase{"AFolder", Starting::kFolder},
                                         StartingCase{"AFifo", Starting::kFifo},
                                         StartingCase{"ReadFails", Starting::kReadFails}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rousebeam
