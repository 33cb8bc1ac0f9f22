// Writes that really fail, as root too: chmod alone stops no root process, so each case uses a
// way that the kernel enforces. Every case runs in a child process, which may change its user,
// limits or mount namespace without touching the test runner; the child checks the message,
// the unchanged folder and the absence of a temporary, and reports back through a pipe.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"

namespace rousebeam {
namespace {

using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::WriteBytes;

// The folder the case works in, and the list path, which a case may point somewhere else before
// the writes run.
struct Scene {
    std::filesystem::path folder;
    std::string list;  // the path the store is given
};

// "" when ready, "SKIP: why" when the case cannot be set up here, else what went wrong.
using Arrange = std::function<std::string(Scene&)>;

struct FailureCase {
    const char* name;
    Arrange arrange;
    bool immutableCleanup = false;  // the parent clears the immutable flags afterwards
};

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string Skip(const std::string& why) {
    return "SKIP: " + why;
}

// Returns an empty string for root and a skip reason otherwise, so callers can pass any non-empty
// result straight through.
std::string NeedsRoot(const std::string& what) {
    return ::geteuid() == 0 ? "" : Skip(what + " needs root");
}

// Sets or clears inode flags through the GETFLAGS and SETFLAGS ioctls. A file system without the
// flags, or a refused change, becomes a skip; only a failed open is a real error.
std::string SetInodeFlag(const std::string& path, long flag, bool on) {
    int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return SystemError("open " + path);
    }
    long flags = 0;
    std::string result;
    if (::ioctl(file, FS_IOC_GETFLAGS, &flags) != 0) {
        result = Skip(SystemError("the file system has no inode flags"));
    } else {
        flags = on ? flags | flag : flags & ~flag;
        if (::ioctl(file, FS_IOC_SETFLAGS, &flags) != 0) {
            result = Skip(SystemError("setting an inode flag (as chattr does) is refused"));
        }
    }
    ::close(file);
    return result;
}

std::string EnterPrivateMountNamespace() {
    if (std::string root = NeedsRoot("a private mount namespace"); !root.empty()) {
        return root;
    }
    // Gives this child its own copy of the mount table, so mounts made here never appear in the
    // test runner's view.
    if (::unshare(CLONE_NEWNS) != 0) {
        return Skip(SystemError("unshare -m"));
    }
    // Unless every mount is marked private, a new mount could still propagate to shared mounts
    // outside the namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return SystemError("making mounts private");
    }
    return "";
}

// Mixes LF and CRLF line ends with a comment and a blank line, and the snapshot must find all of
// them unchanged.
const std::string kOldList =
    "; my machines\n[office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=192.168.1.255\n\n"
    "[lab]\r\nMAC=001A2B3C4D5F\r\nSubnet=10.0.0.255\r\n";

// Fills a fresh 16 KiB tmpfs so that one page stays free, with a list of two pages on it: the
// new list needs more than that page, so the disk fills in the middle of the write.
std::string MountFullTmpfs(Scene& scene) {
    if (std::string error = EnterPrivateMountNamespace(); !error.empty()) {
        return error;
    }
    if (::mount("tmpfs", scene.folder.c_str(), "tmpfs", 0, "size=16k") != 0) {
        return SystemError("mounting a 16 KiB tmpfs");
    }
    std::string bigList = kOldList;
    // Appends sections until the list passes 6000 bytes, so it takes two 4096-byte pages.
    for (int i = 0; bigList.size() < 6000; ++i) {
        bigList += "[pc" + std::to_string(i) + "]\nMAC=00-00-00-00-00-00\nSubnet=10.1.1.255\n";
    }
    WriteBytes(scene.list, bigList);
    if (ReadBytes(scene.list) != bigList) {
        return "the list did not fit on the tmpfs";
    }
    std::string filler = (scene.folder / "filler").string();
    int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    std::string page(4096, 'f');
    off_t size = 0;
    // Writes whole pages until the tmpfs refuses more, so the filler takes everything the list
    // leaves free.
    for (ssize_t count; (count = ::write(file, page.data(), page.size())) > 0;) {
        size += count;
    }
    // Cuts the filler to a page multiple and then one page less, which frees exactly one page; for
    // example, 8192 written bytes become 4096.
    if (::ftruncate(file, size - size % 4096 - 4096) != 0) {
        return SystemError("ftruncate");
    }
    ::close(file);
    struct statvfs disk {};
    ::statvfs(scene.folder.c_str(), &disk);
    if (disk.f_bavail * disk.f_frsize != 4096) {
        return "expected one free page, found " + std::to_string(disk.f_bavail * disk.f_frsize);
    }
    return "";
}

// chattr +i or +a on the list or its folder.
Arrange InodeFlag(long flag, bool onFolder) {
    // Setting the flag needs root. The cases that use this are marked for cleanup, so the parent
    // clears the flag afterwards.
    return [flag, onFolder](Scene& scene) {
        std::string root = NeedsRoot("chattr");
        return root.empty()
                   ? SetInodeFlag(onFolder ? scene.folder.string() : scene.list, flag, true)
                   : root;
    };
}

// Another user may read the folder and the list, not write them.
void ShareReadOnly(const Scene& scene) {
    ::chmod(scene.folder.c_str(), 0755);
    ::chmod(scene.list.c_str(), 0644);
}

// A case whose setup is not possible here returns a SKIP reason, and the test reports it as
// skipped rather than failed.
const FailureCase kFailureCases[] = {
    {"ImmutableFile", InodeFlag(FS_IMMUTABLE_FL, false), true},
    {"AppendOnlyFile", InodeFlag(FS_APPEND_FL, false), true},
    {"ImmutableFolder", InodeFlag(FS_IMMUTABLE_FL, true), true},
    {"PathIsAFolder",
     [](Scene& scene) {
         scene.list = (scene.folder / "folder.ini").string();
         std::filesystem::create_directory(scene.list);
         return std::string();
     }},
    {"PathBelowARegularFile",
     [](Scene& scene) {
         // Places the list under an existing regular file, a path at which no file can be created.
         scene.list = scene.list + "/rousebeam.ini";
         return std::string();
     }},
    {"NoWriteBitEvenForRoot",
     [](Scene& scene) {
         ::chmod(scene.list.c_str(), 0444);
         return std::string();
     }},
    {"ReadOnlyBindMount",
     [](Scene& scene) {
         // The private namespace keeps the read-only mount out of the test runner's view.
         if (std::string error = EnterPrivateMountNamespace(); !error.empty()) {
             return error;
         }
         const char* folder = scene.folder.c_str();
         // Linux ignores the read-only flag on a new bind mount, so the folder is first bound onto
         // itself and then remounted read-only.
         if (::mount(folder, folder, nullptr, MS_BIND, nullptr) != 0 ||
             ::mount(nullptr, folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
             return SystemError("read-only bind mount");
         }
         return std::string();
     }},
    {"FullTmpfs", MountFullTmpfs},
    {"UnprivilegedUser",
     [](Scene& scene) {
         if (std::string root = NeedsRoot("switching to user 65534"); !root.empty()) {
             return root;
         }
         ShareReadOnly(scene);
         // Groups and group go first, because once setuid drops root the process can no longer
         // change them.
         if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
             return SystemError("setpriv --reuid=65534 --regid=65534 --clear-groups");
         }
         return std::string();
     }},
    {"UserNamespace",
     [](Scene& scene) {
         // The namespace drops root's override; the files must belong to someone else for it
         // to matter, since the owner's bits still apply.
         if (std::string root = NeedsRoot("handing the list to another owner"); !root.empty()) {
             return root;
         }
         ShareReadOnly(scene);
         if (::chown(scene.folder.c_str(), 65534, 65534) != 0 ||
             ::chown(scene.list.c_str(), 65534, 65534) != 0) {
             return SystemError("chown");
         }
         // The process keeps uid 0, but its capabilities no longer cover files whose owner is not
         // mapped into the new namespace, so the read-only bits for others decide.
         if (::unshare(CLONE_NEWUSER) != 0) {
             return Skip(SystemError("unshare -U"));
         }
         return std::string();
     }},
    {"FileSizeLimit",
     [](Scene&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // Caps every file this process writes at 16 bytes, fewer than kOldList holds, so the
         // rewrite fails with EFBIG. Because SIGXFSZ is ignored, the write returns that error
         // instead of the signal ending the process.
         struct rlimit limit = {16, 16};
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string()
                                                       : SystemError("setrlimit RLIMIT_FSIZE");
     }},
};

// Everything below the folder, so that a changed byte, mode or a leftover file shows.
std::string Snapshot(const std::filesystem::path& folder) {
    std::string description;
    std::error_code error;
    // An error stops the walk and is reported as text instead of thrown.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // lstat describes a link itself rather than its target; the mode exposes a changed
        // permission or file type.
        struct stat status {};
        ::lstat(it->path().c_str(), &status);
        description += it->path().string() + " mode " + std::to_string(status.st_mode) + "\n";
        // The filler's contents are left out, and only its mode line is recorded.
        if (S_ISREG(status.st_mode) && it->path().filename() != "filler") {
            description += ReadBytes(it->path()) + "\n";
        }
    }
    return error ? "unreadable folder: " + error.message() : description;
}

// Returns an empty string only for an EIniFileException whose message exactly names the path.
// Anything else, including no exception at all, becomes a description for the report.
std::string ExpectWriteFailure(const std::string& path,
                               const std::function<void(IniFile&)>& write) {
    try {
        // Opening the list is inside the try, so a failure while reading it is reported too.
        TestList file(path);
        write(file);
        return "no exception";
    } catch (const EIniFileException& e) {
        return e.Message() == "Unable to write to " + path ? "" : "message: " + e.Message();
    } catch (const std::exception& e) {
        return std::string("other exception: ") + e.what();
    }
}

// The snapshot is taken after arranging, so the case's own chmod, directory or mount does not
// count as a change; only the two saves are judged.
std::string RunInChild(Scene scene, const FailureCase& c) {
    if (std::string arranged = c.arrange(scene); !arranged.empty()) {
        return arranged;
    }
    std::string before = Snapshot(scene.folder);
    std::string result;
    // A 3000-character MAC makes the new list larger than both the one free page on the full tmpfs
    // and the 16-byte size limit.
    const std::string mac(3000, 'A');
    if (std::string failure = ExpectWriteFailure(
            scene.list,
            [&](IniFile& f) {
                f.SaveMachines({{MachineEdit::Kind::kWrite, "office", mac, "192.168.1.255"}});
            });
        !failure.empty()) {
        result += "write: " + failure + "\n";
    }
    if (std::string failure =
            ExpectWriteFailure(scene.list,
                               [](IniFile& f) {
                                   f.SaveMachines({{MachineEdit::Kind::kRemove, "office", {}, {}}});
                               });
        !failure.empty()) {
        result += "remove: " + failure + "\n";
    }
    // Any difference in bytes, in modes or in extra files, such as a leftover temporary, fails the
    // case.
    if (std::string after = Snapshot(scene.folder); after != before) {
        result += "folder changed:\n--- before\n" + before + "--- after\n" + after;
    }
    return result;
}

class WriteFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(WriteFailureTest, RaisesAndChangesNothing) {
    TemporaryFolder folder;
    Scene scene{folder.Path(), folder / "rousebeam.ini"};
    WriteBytes(scene.list, kOldList);
    ::chmod(scene.list.c_str(), 0640);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // After its single write, the child calls _exit, which skips the exit handlers and destructors
    // that belong to the parent's test framework.
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string report = RunInChild(scene, GetParam());
        [[maybe_unused]] ssize_t ignored = ::write(pipeEnds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    // Reading ends at end of file, which comes once the child has exited and the parent has closed
    // its own write end.
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The flags are cleared before any assertion can return early, because an immutable folder or
    // list would stop TemporaryFolder from deleting it. Both flags are cleared on the list, since
    // either case may have set one.
    if (GetParam().immutableCleanup && ::geteuid() == 0) {
        SetInodeFlag(scene.folder.string(), FS_IMMUTABLE_FL, false);
        SetInodeFlag(scene.list, FS_IMMUTABLE_FL | FS_APPEND_FL, false);
    }

    // A crash or nonzero exit of the child fails the test even when the report is empty.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    if (report.starts_with("SKIP: ")) {
        GTEST_SKIP() << report.substr(6);
    }
    EXPECT_EQ(report, "");
}

INSTANTIATE_TEST_SUITE_P(Ways, WriteFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rousebeam
