// Links on the way to the list: a save reads, writes and renames the one file that the path
// leads to once it holds the lock, and follows a link in a sticky world-writable folder only
// where the kernel's protected_symlinks rule would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Processes.h"
#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"

namespace rousebeam {
namespace {

using testing_files::NamesIn;
using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::WriteBytes;
using namespace testing_processes;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string kListTool = ROUSEBEAM_LIST_TOOL;
const std::string kList = "[office]\nMAC=00-1A-2B-3C-4D-5E\n";
const std::string kSecret = "[private]\nMAC=secret\n";
const std::string kSaved = "[lab]\nMAC=2\nSubnet=s\n";

// The list the user chose, a private file in base/private (0700), and the link that the swap
// puts on the list's path.
struct Scene {
    fs::path base;
    fs::path list;      // the path the save is given
    fs::path target;    // the private file that the link leads to
    fs::path link;      // the link swapped in
    fs::path original;  // where the chosen list stands after the swap
};

struct SwapCase {
    const char* name;
    const char* list;    // below base
    const char* target;  // below base
    std::function<std::string(Scene&)> swap;
    bool followed;  // else the save fails and nothing changes
};

std::string SwapListForLink(Scene& scene, uid_t owner) {
    scene.link = scene.list;
    scene.original = scene.base / "moved.ini";
    fs::rename(scene.list, scene.original);
    fs::create_symlink(scene.target, scene.link);
    return ::lchown(scene.link.c_str(), owner, owner) == 0 ? "" : "lchown failed";
}

const SwapCase kSwapCases[] = {
    {"ListBecomesLink", "shared/rousebeam.ini", "private/secret.ini",
     [](Scene& scene) { return SwapListForLink(scene, ::geteuid()); }, true},
    {"FolderBecomesLink", "shared/sub/rousebeam.ini", "private/rousebeam.ini",
     [](Scene& scene) {
         scene.link = scene.base / "shared/sub";
         scene.original = scene.base / "shared/moved/rousebeam.ini";
         fs::rename(scene.link, scene.original.parent_path());
         fs::create_symlink(scene.target.parent_path(), scene.link);
         return std::string();
     },
     true},
    // Another user may swap in a link where the folder is sticky and world-writable, and
    // must not send the save anywhere with it.
    {"OtherUsersLinkInAStickyFolder", "shared/rousebeam.ini", "private/secret.ini",
     [](Scene& scene) {
         if (::geteuid() != 0) {
             return std::string("SKIP: links of other users need root");
         }
         ::chmod(scene.list.parent_path().c_str(), 01777);
         return SwapListForLink(scene, 65534);
     },
     false},
};

// Regular files below base that are not `except` and hold `bytes`.
Names FilesHolding(const fs::path& base, const fs::path& except, const std::string& bytes) {
    Names found;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        if (entry.is_regular_file() && !entry.is_symlink() && entry.path() != except &&
            ReadBytes(entry.path()).find(bytes) != std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// Temporaries and lock files below base.
Names Leftovers(const fs::path& base) {
    Names found;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        if (entry.path().filename().string().starts_with(".rousebeam.ini.")) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

class SwapTest : public testing::TestWithParam<SwapCase> {};

// Once meant a save through a file the user never chose: the file named by a link swapped in
// while the save waited was read, and its contents written beside the link.
TEST_P(SwapTest, SaveWaitingForTheLockActsOnWhatThePathNamesThen) {
    const SwapCase& c = GetParam();
    TemporaryFolder folder;
    Scene scene{folder.Path(), folder.Path() / c.list, folder.Path() / c.target, {}, {}};
    fs::create_directories(scene.list.parent_path());
    fs::create_directory(scene.target.parent_path());
    ::chmod(scene.target.parent_path().c_str(), 0700);
    WriteBytes(scene.list, kList);
    WriteBytes(scene.target, kSecret);

    ListHolder holder(scene.list.string());
    ASSERT_TRUE(holder.Locked());
    ChildProcess save({kListTool, "write", scene.list.string(), "lab", "2", "s"});
    fs::path lock = scene.list.parent_path() / ".rousebeam.ini.lock";
    ASSERT_TRUE(WaitFor([&] { return HasOpen(save.Pid(), lock); }))
        << "the save never waited for the lock";
    std::string swapped = c.swap(scene);
    EXPECT_EQ(holder.Release(), 0);
    int status = save.Wait();
    if (swapped.starts_with("SKIP: ")) {
        GTEST_SKIP() << swapped.substr(6);
    }
    ASSERT_EQ(swapped, "");

    EXPECT_EQ(status, c.followed ? 0 : 1);
    EXPECT_EQ(ReadBytes(scene.target), c.followed ? kSecret + kSaved : kSecret);
    EXPECT_EQ(ReadBytes(scene.original), kList);
    EXPECT_TRUE(fs::is_symlink(scene.link));
    EXPECT_EQ(FilesHolding(scene.base, scene.target, kSecret), Names{});
    EXPECT_EQ(Leftovers(scene.base), Names{});
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwapTest, testing::ValuesIn(kSwapCases),
                         [](const auto& info) { return info.param.name; });

struct PlantedLinkCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool linksAFolder;  // public/dir -> private, rather than public/rousebeam.ini -> the file
    bool readFollows;   // root's read shows the private file
    bool saveFollows;   // root's save writes it
};

// The saver is root. Reads follow root's own links and those of the folder's owner, and every
// link where the folder is not both sticky and world-writable. A save in root's own folders
// does the same; in another user's folder it is that user, who may follow the link (their
// own) but may not write root's private file.
const PlantedLinkCase kPlantedLinkCases[] = {
    {"OtherUsersLinkToTheList", 01777, 0, 65534, false, false, false},
    {"OtherUsersLinkToAFolder", 01777, 0, 65534, true, false, false},
    {"ThirdUsersLinkInAnotherUsersFolder", 01777, 65534, 65533, false, false, false},
    {"OwnLinkInAnotherUsersFolder", 01777, 65534, 0, false, true, false},
    {"FolderOwnersLink", 01777, 65534, 65534, false, true, false},
    {"FolderOwnersLinkToAFolder", 0755, 65534, 65534, true, true, false},
    {"NotSticky", 0777, 0, 65534, false, true, true},
};

class PlantedLinkTest : public testing::TestWithParam<PlantedLinkCase> {};

// Once root's save followed another user's link out of /tmp and appended a section to a
// private file of root's, whatever protected_symlinks was set to; later, a link of the user's
// own out of the user's own folder.
TEST_P(PlantedLinkTest, FollowedOnlyWhereProtectedSymlinksWould) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of other users need root";
    }
    const PlantedLinkCase& c = GetParam();
    TemporaryFolder folder;
    ::chmod(folder.Path().c_str(), 0755);
    fs::path shared = folder.Path() / "public";
    fs::path secret = folder.Path() / "private/rousebeam.ini";
    fs::create_directory(shared);
    fs::create_directory(secret.parent_path());
    ::chmod(secret.parent_path().c_str(), 0700);
    WriteBytes(secret, kSecret);
    ::chmod(secret.c_str(), 0600);
    fs::path link = shared / (c.linksAFolder ? "dir" : "rousebeam.ini");
    fs::create_symlink(c.linksAFolder ? secret.parent_path() : secret, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    std::string path = (c.linksAFolder ? link / "rousebeam.ini" : link).string();
    TestList file(path);

    // Reads refuse the link where saves do, so the window never shows the private file.
    EXPECT_EQ(file.ListSections(), c.readFollows ? Names{"private"} : Names{});
    if (c.saveFollows) {
        file.WriteMachine("lab", "2", "s");
        EXPECT_EQ(ReadBytes(secret), kSecret + kSaved);
    } else {
        try {
            file.WriteMachine("lab", "2", "s");
            ADD_FAILURE() << "the save went through the link";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), "Unable to write to " + path);
            EXPECT_EQ(e.FailedStep(), ListFileStep::kResolve);
            EXPECT_EQ(e.Errno(), EACCES) << std::strerror(e.Errno());
        }
        EXPECT_EQ(ReadBytes(secret), kSecret);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(NamesIn(shared), Names{link.filename().string()});
    EXPECT_EQ(NamesIn(secret.parent_path()), Names{"rousebeam.ini"});
}

INSTANTIATE_TEST_SUITE_P(Owners, PlantedLinkTest, testing::ValuesIn(kPlantedLinkCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rousebeam
