#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "common/FileDescriptor.h"

namespace rousebeam::testing_processes {

using namespace std::chrono_literals;

// Waits for a condition that another process brings about, with a deadline so that a test
// fails rather than hangs.
template <class Condition>
bool WaitFor(Condition&& condition, std::chrono::milliseconds timeout = 10s) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A program run with its stdin and stdout on pipes; killed and reaped if the test ends early.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments) {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2";
            return;
        }
        FileDescriptor inputRead(input[0]);
        FileDescriptor outputWrite(output[1]);
        input_.Reset(input[1]);
        output_.Reset(output[0]);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(inputRead.Get(), STDIN_FILENO);
            ::dup2(outputWrite.Get(), STDOUT_FILENO);
            std::vector<char*> argv;
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

    pid_t Pid() const { return pid_; }

    // The next line the program writes, without its line end; "" after the timeout or at EOF.
    std::string ReadLine(std::chrono::milliseconds timeout = 10s) {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd watched{output_.Get(), POLLIN, 0};
            char c;
            if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) != 1 ||
                ::read(output_.Get(), &c, 1) != 1) {
                return "";
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
    }

    void CloseInput() { input_.Reset(); }

    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    FileDescriptor input_;
    FileDescriptor output_;
};

// Another saver (the test tool), holding the lock of the list at path until Release().
class ListHolder {
public:
    explicit ListHolder(const std::string& path) : process_({ROUSEBEAM_LIST_TOOL, "hold", path}) {}
    bool Locked() { return process_.ReadLine() == "locked"; }
    int Release() {
        process_.CloseInput();
        return process_.Wait();
    }
    // Dies as a killed save does: its lock file stays behind, no longer locked.
    void Kill() {
        ::kill(process_.Pid(), SIGKILL);
        process_.Wait();
    }

private:
    ChildProcess process_;
};

// True once the process holds path open, such as a saver that has opened the lock file and
// now waits for it.
inline bool HasOpen(pid_t pid, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (std::filesystem::read_symlink(entry.path(), error) == path) {
            return true;
        }
    }
    return false;
}

// A copy of the list tool that every user may run: the build's own may lie in a folder that
// other users cannot enter, such as a checkout in /root or in a 0700 home.
inline const std::string& ListToolForEveryone() {
    static const struct Copy {
        testing_files::TemporaryFolder folder{"rousebeam-list-tool"};
        std::string tool = folder / "list_tool";
        Copy() {
            ::chmod(folder.Path().c_str(), 0755);
            std::filesystem::copy_file(ROUSEBEAM_LIST_TOOL, tool);
            ::chmod(tool.c_str(), 0755);
        }
    } copy;
    return copy.tool;
}

// The command run as user, with a group of the user's own number and the shared group
// kSharedGroup besides, as `setpriv --reuid=USER --regid=USER --groups=3000` runs it; root's as
// it is. The list tool is run from a copy that the user can reach.
inline constexpr gid_t kSharedGroup = 3000;
inline std::vector<std::string> AsUser(uid_t user, std::vector<std::string> command) {
    if (user == 0) {
        return command;
    }
    if (!command.empty() && command[0] == ROUSEBEAM_LIST_TOOL) {
        command[0] = ListToolForEveryone();
    }
    std::string id = std::to_string(user);
    std::vector<std::string> arguments = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id,
                                          "--groups=" + std::to_string(kSharedGroup)};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return arguments;
}

// The owner of a shared list.
inline constexpr uid_t kListOwner = 2001;

// A folder of the shared group (root and kSharedGroup, of the mode given) in a fresh temporary
// folder that everyone may enter, holding a list of kListOwner and that group.
class SharedFolder {
public:
    SharedFolder(mode_t folderMode, const std::string& listBytes, mode_t listMode)
        : folder_(root_.Path() / "shared") {
        ::chmod(root_.Path().c_str(), 0755);
        EXPECT_TRUE(std::filesystem::create_directory(folder_));
        EXPECT_EQ(::chown(folder_.c_str(), 0, kSharedGroup), 0);
        EXPECT_EQ(::chmod(folder_.c_str(), folderMode), 0);
        testing_files::WriteBytes(List(), listBytes);
        EXPECT_EQ(::chown(List().c_str(), kListOwner, kSharedGroup), 0);
        EXPECT_EQ(::chmod(List().c_str(), listMode), 0);
    }

    const std::filesystem::path& Path() const { return folder_; }
    std::string List() const { return (folder_ / "rousebeam.ini").string(); }

private:
    testing_files::TemporaryFolder root_;
    std::filesystem::path folder_;
};

// Whether strace is there and may trace (a container may forbid ptrace).
inline bool StraceWorks() {
    return ::access("/usr/bin/strace", X_OK) == 0 &&
           ChildProcess({"/usr/bin/strace", "-qq", "-o", "/dev/null", "true"}).Wait() == 0;
}

// The command under strace, killed at the system call that inject names (strace's syntax,
// such as "fsync:signal=KILL:when=1").
inline std::vector<std::string> KilledAt(const std::string& inject,
                                         std::vector<std::string> command) {
    std::vector<std::string> arguments = {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e",
                                          "inject=" + inject};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return arguments;
}

// Becomes user and group 65534 without supplementary groups, as
// `setpriv --reuid 65534 --regid 65534 --clear-groups` does. Only in a forked child.
inline bool BecomeNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

}  // namespace rousebeam::testing_processes
