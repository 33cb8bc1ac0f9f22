// Test-only front end to the store, so that tests can watch a real process (strace) and run
// several at once.
//   list_tool write PATH NAME MAC SUBNET      one machine saved, then "done" on stdout
//   list_tool fill PATH PREFIX COUNT          COUNT machines PREFIX0... written one by one,
//                                             two saves each
//   list_tool write-own NAME MAC SUBNET       one machine saved to the list that the running
//                                             program's own rule locates, then "done"
//   list_tool hold PATH                       takes the save's lock, says "locked", holds it
//                                             until stdin ends, then lets it go unchanged
//   list_tool saves PATH PREFIX COUNT         COUNT machines PREFIX0... written one by one, on
//                                             past failures; then "failures F median_us M
//                                             max_us X" for the saves' durations
// Pauses for tests, each once: LIST_TOOL_PAUSE=lock-look makes the first look at an opened lock
// file say "opened", LIST_TOOL_PAUSE=rename makes the first rename say "renaming"; each then
// waits for stdin to end, so that a test can act in between. LIST_TOOL_FAIL_READ=PATH makes
// every read of the file at PATH fail with EIO, as a failing disk does, and with
// LIST_TOOL_FAIL_READ_AFTER=1 every read but the first. LIST_TOOL_PACKAGED=1 has write-own
// locate the list by the packaged build's rule, which gives root its own list too.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "StoreSupport.h"
#include "machines/IniFile.h"
#include "machines/ListFile.h"
#include "machines/ListLocation.h"

namespace {

bool NamesALockFile(int descriptor) {
    char target[4096];
    std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 && std::string(target, static_cast<std::size_t>(length)).ends_with(".lock");
}

void WaitForStdinToEnd() {
    char buffer[256];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

int TimedSaves(const std::string& path, const std::string& prefix, int count) {
    std::vector<long> durations;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        auto start = std::chrono::steady_clock::now();
        try {
            rousebeam::TestList(path).WriteMachine(prefix + std::to_string(i), "1", "s");
        } catch (const rousebeam::Exception&) {
            ++failures;
        }
        durations.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count()));
    }
    std::sort(durations.begin(), durations.end());
    std::printf("failures %d median_us %ld max_us %ld\n", failures,
                durations.empty() ? 0 : durations[durations.size() / 2],
                durations.empty() ? 0 : durations.back());
    return 0;
}

rousebeam::MachineListFiles OwnList() {
    if (std::getenv("LIST_TOOL_PACKAGED") == nullptr) {
        return rousebeam::LocateMachineList();
    }
    auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    char executable[4096];
    ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    return rousebeam::LocateMachineList(
        {std::string(executable, static_cast<std::size_t>(std::max<ssize_t>(length, 0))),
         environment("XDG_DATA_HOME"), environment("HOME"), true});
}

void PauseOnce(const char* where, const char* saying) {
    static bool paused = false;
    const char* pause = std::getenv("LIST_TOOL_PAUSE");
    if (!paused && pause != nullptr && std::string(pause) == where) {
        paused = true;
        std::puts(saying);
        std::fflush(stdout);
        WaitForStdinToEnd();
    }
}

}  // namespace

// The store's calls go through these first.
extern "C" int fstat(int descriptor, struct stat* status) noexcept {
    if (NamesALockFile(descriptor)) {
        PauseOnce("lock-look", "opened");
    }
    return static_cast<int>(::syscall(SYS_newfstatat, descriptor, "", status, AT_EMPTY_PATH));
}

extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
    static const char* failing = std::getenv("LIST_TOOL_FAIL_READ");
    static const bool afterTheFirst = std::getenv("LIST_TOOL_FAIL_READ_AFTER") != nullptr;
    static int reads = 0;
    if (failing != nullptr && *failing != '\0') {
        char target[4096];
        std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length > 0 && std::string(target, static_cast<std::size_t>(length)) == failing &&
            (!afterTheFirst || ++reads > 1)) {
            errno = EIO;
            return -1;
        }
    }
    return ::syscall(SYS_read, descriptor, buffer, count);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    PauseOnce("rename", "renaming");
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept {
    PauseOnce("rename", "renaming");
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int main(int argc, char** argv) {
    try {
        std::string command = argc > 1 ? argv[1] : "";
        if (command == "write" && argc == 6) {
            rousebeam::TestList(argv[2]).WriteMachine(argv[3], argv[4], argv[5]);
            std::fputs("done\n", stdout);
            std::fflush(stdout);
            return 0;
        }
        if (command == "write-own" && argc == 5) {
            rousebeam::TestList(OwnList()).WriteMachine(argv[2], argv[3], argv[4]);
            std::fputs("done\n", stdout);
            std::fflush(stdout);
            return 0;
        }
        if (command == "fill" && argc == 5) {
            int count = std::atoi(argv[4]);
            for (int i = 0; i < count; ++i) {
                std::string name = argv[3] + std::to_string(i);
                rousebeam::TestList file(argv[2]);
                // Two saves a machine, so that fillers running at once meet often.
                file.WriteMachine(name, "MAC of " + name, "");
                file.WriteMachine(name, "MAC of " + name, "Subnet of " + name);
            }
            return 0;
        }
        if (command == "hold" && argc == 3) {
            std::optional<rousebeam::ListFileFailure> failure =
                rousebeam::RewriteListFile(argv[2], [](std::string_view) {
                    std::fputs("locked\n", stdout);
                    std::fflush(stdout);
                    WaitForStdinToEnd();
                    return rousebeam::Splices{};
                });
            if (failure) {
                std::fprintf(stderr, "hold failed at %s: errno %d\n",
                             rousebeam::ListFileStepName(failure->step), failure->error);
                return 1;
            }
            return 0;
        }
        if (command == "saves" && argc == 5) {
            return TimedSaves(argv[2], argv[3], std::atoi(argv[4]));
        }
        std::fputs(
            "usage: list_tool write PATH NAME MAC SUBNET | write-own NAME MAC SUBNET | "
            "fill PATH PREFIX COUNT | hold PATH | saves PATH PREFIX COUNT\n",
            stderr);
        return 2;
    } catch (const rousebeam::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
