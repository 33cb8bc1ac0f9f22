// A list that the members of a group share, saved by them as real users (2001 owns the list,
// 2002 is the other member, both in group 3000) and by root: who owns it after each save, and
// what a killed save of one leaves for the others.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Processes.h"
#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"

namespace rousebeam {
namespace {

using testing_files::NamesIn;
using namespace testing_processes;
using Names = std::vector<std::string>;

const std::string kListTool = ROUSEBEAM_LIST_TOOL;
constexpr uid_t kMember = 2002;
constexpr uid_t kRoot = 0;
constexpr uid_t kKilled = static_cast<uid_t>(-1);
// In a sticky folder only a file's owner may replace it: another member's save fails, with the
// list as it was.
constexpr uid_t kRefused = static_cast<uid_t>(-2);

struct SaveStep {
    uid_t saver;
    const char* killedAt;  // strace's inject for a save killed there; nullptr: it completes
    uid_t ownerAfter;      // the list's owner after the step (group 3000, mode 0664 always)
};

struct SharedListCase {
    const char* name;
    mode_t folderMode;
    std::vector<SaveStep> steps;
};

// Before the rename: the lock and the temporary stay. At the first fchown: the lock stays with
// the killed saver's own user and group and mode 0600. At the first fchmod of a member: the
// lock stays with that member and the shared group, mode 0600.
const char* const kBeforeRename = "fsync:signal=KILL:when=1";
const char* const kAtLocksOwner = "fchown:signal=KILL:when=1";
const char* const kAtLocksMode = "fchmod:signal=KILL:when=1";

const SharedListCase kSharedListCases[] = {
    {"MembersTakeTurns",
     0775,
     {{kMember, nullptr, kMember},
      {kListOwner, nullptr, kListOwner},
      {kRoot, nullptr, kListOwner},
      {kMember, nullptr, kMember},
      {kRoot, nullptr, kMember}}},
    {"RootKilledBeforeTheRename",
     0775,
     {{kRoot, kBeforeRename, kKilled}, {kListOwner, nullptr, kListOwner}}},
    {"RootKilledAtTheLocksOwner",
     0775,
     {{kRoot, kAtLocksOwner, kKilled}, {kListOwner, nullptr, kListOwner}}},
    {"OwnerKilledBeforeTheRename",
     0775,
     {{kListOwner, kBeforeRename, kKilled}, {kMember, nullptr, kMember}}},
    {"MemberKilledInAStickyGroupFolder",
     03775,
     {{kMember, kBeforeRename, kKilled},
      {kListOwner, nullptr, kListOwner},
      {kMember, nullptr, kRefused},
      {kRoot, nullptr, kListOwner}}},
    {"MemberKilledAtTheLocksModeInAStickyGroupFolder",
     03775,
     {{kMember, kAtLocksMode, kKilled},
      {kListOwner, nullptr, kListOwner},
      {kRoot, nullptr, kListOwner}}},
    {"MemberKilledAtTheLocksOwnerInAStickyGroupFolder",
     03775,
     {{kMember, kAtLocksOwner, kKilled},
      {kListOwner, nullptr, kListOwner},
      {kRoot, nullptr, kListOwner}}},
    {"RootKilledAtTheLocksOwnerInAStickyGroupFolder",
     03775,
     {{kRoot, kAtLocksOwner, kKilled},
      {kListOwner, nullptr, kListOwner},
      {kRoot, nullptr, kListOwner}}},
};

class SharedListTest : public testing::TestWithParam<SharedListCase> {};

TEST_P(SharedListTest, StaysSharedAndEverySaveLands) {
    const SharedListCase& c = GetParam();
    if (::geteuid() != 0) {
        GTEST_SKIP() << "saving as users 2001 and 2002 needs root";
    }
    if (::access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "setpriv is not installed";
    }
    bool kills = false;
    for (const SaveStep& step : c.steps) {
        kills = kills || step.killedAt != nullptr;
    }
    if (kills && !StraceWorks()) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    SharedFolder shared(c.folderMode, "[office]\nMAC=1\n", 0664);
    const std::filesystem::path& folder = shared.Path();
    std::string list = shared.List();

    std::vector<std::string> saved = {"office"};
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const SaveStep& step = c.steps[i];
        std::string section = "pc" + std::to_string(i);
        std::vector<std::string> write =
            AsUser(step.saver, {kListTool, "write", list, section, "2", "s"});
        if (step.killedAt != nullptr) {
            ChildProcess save(KilledAt(step.killedAt, write));
            ASSERT_EQ(save.Wait(), 128 + SIGKILL) << "step " << i;
            ASSERT_GT(NamesIn(folder).size(), 1u) << "step " << i << " left nothing to try";
        } else if (step.ownerAfter == kRefused) {
            ChildProcess save(write);
            ASSERT_EQ(save.Wait(), 1) << "step " << i;
        } else {
            ChildProcess save(write);
            EXPECT_EQ(save.ReadLine(), "done") << "step " << i;
            ASSERT_EQ(save.Wait(), 0) << "step " << i;
            saved.push_back(section);
        }
        struct stat status {};
        ASSERT_EQ(::stat(list.c_str(), &status), 0);
        if (step.ownerAfter != kKilled && step.ownerAfter != kRefused) {
            EXPECT_EQ(status.st_uid, step.ownerAfter) << "step " << i;
        }
        EXPECT_EQ(status.st_gid, kSharedGroup) << "step " << i;
        EXPECT_EQ(status.st_mode & 07777, 0664u) << "step " << i;
    }
    EXPECT_EQ(TestList(list).ListSections(), saved);
    EXPECT_EQ(NamesIn(folder), Names{"rousebeam.ini"});
}

INSTANTIATE_TEST_SUITE_P(Saves, SharedListTest, testing::ValuesIn(kSharedListCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rousebeam
