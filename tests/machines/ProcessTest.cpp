// The store seen from outside: the order of its system calls under strace, and two processes
// saving at the same time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Processes.h"
#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"

namespace rousebeam {
namespace {

using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::WriteBytes;
using testing_processes::ChildProcess;

const std::string kListTool = ROUSEBEAM_LIST_TOOL;

// Index of the first line at or after from matching pattern; captures go to match.
std::size_t Find(const std::vector<std::string>& lines, const std::string& pattern,
                 std::smatch* match = nullptr, std::size_t from = 0) {
    std::regex expression(pattern);
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::smatch found;
        if (std::regex_search(lines[i], found, expression)) {
            if (match) {
                *match = found;
            }
            return i;
        }
    }
    return std::string::npos;
}

TEST(DurabilityOrderTest, TemporaryFlushedBeforeRenameFolderAfterBothBeforeReturn) {
    if (::access("/usr/bin/strace", X_OK) != 0) {
        GTEST_SKIP() << "strace is not installed";
    }
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    std::string log = folder / "strace.log";
    WriteBytes(list, "[office]\nMAC=1\nSubnet=s\n");
    int exitCode = ChildProcess({"/usr/bin/strace", "-f", "-qq", "-o", log, "-e",
                                 "trace=openat,write,fsync,fdatasync,rename,renameat,renameat2",
                                 kListTool, "write", list, "office", "2", "s"})
                       .Wait();
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    if (exitCode != 0 && Find(lines, "done") == std::string::npos) {
        GTEST_SKIP() << "strace cannot trace here (exit " << exitCode << ")";
    }
    ASSERT_EQ(ReadBytes(list), "[office]\nMAC=2\nSubnet=s\n");

    // The path is walked one folder at a time; the list's folder is then opened for reading
    // (to be synced) relative to the descriptor that the walk ended on.
    std::smatch match;
    std::size_t folderOpen =
        Find(lines, "openat\\(\\d+, \"\\.\", O_RDONLY[^)]*O_DIRECTORY.*= (\\d+)", &match);
    ASSERT_NE(folderOpen, std::string::npos);
    std::string folderFd = match[1];
    std::size_t temporaryOpen = Find(
        lines, "openat\\(" + folderFd + ", \"(\\.rousebeam\\.ini\\.tmp\\w+)\", O_WRONLY.*= (\\d+)",
        &match, folderOpen);
    ASSERT_NE(temporaryOpen, std::string::npos);
    std::string temporary = match[1];
    std::string temporaryFd = match[2];
    std::size_t contents = Find(
        lines,
        "write\\(" + temporaryFd + ", \"\\[office\\]\\\\nMAC=2\\\\nSubnet=s\\\\n\", 24\\)\\s+= 24",
        nullptr, temporaryOpen);
    std::size_t temporaryFlush =
        Find(lines, "f(data)?sync\\(" + temporaryFd + "\\)\\s+= 0", nullptr, temporaryOpen);
    std::size_t rename =
        Find(lines, "rename\\w*\\(.*\"" + temporary + "\".*\"rousebeam\\.ini\".* = 0", nullptr,
             temporaryOpen);
    std::size_t folderFlush = Find(lines, "fsync\\(" + folderFd + "\\)\\s+= 0", nullptr, rename);
    std::size_t returned = Find(lines, "write\\(1, \"done\\\\n\"", nullptr, temporaryOpen);

    EXPECT_NE(contents, std::string::npos);
    EXPECT_LT(contents, temporaryFlush);
    EXPECT_LT(temporaryFlush, rename);
    EXPECT_LT(rename, folderFlush);
    EXPECT_LT(folderFlush, returned);
    EXPECT_NE(returned, std::string::npos);
}

// Once the new list is in place, a folder that will not sync changes nothing a reader sees:
// the save reports success rather than a failure that would claim the list is as it was.
TEST(DurabilityOrderTest, AFolderThatWillNotSyncAfterTheRenameIsNoFailure) {
    if (!testing_processes::StraceWorks()) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    WriteBytes(list, "[office]\nMAC=1\n");
    // The second fsync is the folder's, after the rename.
    ChildProcess save({"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e",
                       "inject=fsync:error=EIO:when=2", kListTool, "write", list, "office", "1",
                       "10.0.0.255"});
    // "done" is the save's success; the exit status is not (a sanitizer build's leak check
    // cannot run under ptrace).
    EXPECT_EQ(save.ReadLine(), "done");
    save.Wait();
    EXPECT_EQ(ReadBytes(list), "[office]\nMAC=1\nSubnet=10.0.0.255\n");
    EXPECT_EQ(testing_files::NamesIn(folder.Path()), std::vector<std::string>{"rousebeam.ini"});
}

// Each save reads, changes and replaces the whole file; without the lock one process's rename
// would drop the other's machines.
TEST(ConcurrentSaveTest, TwoProcessesKeepEveryMachine) {
    TemporaryFolder folder;
    std::string list = folder / "rousebeam.ini";
    constexpr int kMachines = 40;
    ChildProcess first({kListTool, "fill", list, "a", std::to_string(kMachines)});
    ChildProcess second({kListTool, "fill", list, "b", std::to_string(kMachines)});
    ASSERT_EQ(first.Wait(), 0);
    ASSERT_EQ(second.Wait(), 0);

    TestList file(list);
    EXPECT_EQ(file.ListSections().size(), 2u * kMachines);
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kMachines; ++i) {
            std::string name = prefix + std::to_string(i);
            EXPECT_EQ(file.ReadEntry(name, "MAC", ""), "MAC of " + name);
            EXPECT_EQ(file.ReadEntry(name, "Subnet", ""), "Subnet of " + name);
        }
    }
    EXPECT_EQ(testing_files::NamesIn(folder.Path()), std::vector<std::string>{"rousebeam.ini"});
}

}  // namespace
}  // namespace rousebeam
