#pragma once

// A test of the window runs as a user runs the program: from a folder of its own, where the
// window's own rule (LocateMachineList) finds the list beside the executable, or, in a packaged
// build, in the user's own place under XDG_DATA_HOME in that folder. No two runs share a list,
// and none is left in the build tree or a real home.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "machines/ListLocation.h"

namespace rousebeam::test_support {

// For a Qt test's initMain, before anything else: runs this test program again, as a copy in a
// new temporary folder with HOME and XDG_DATA_HOME in it and the same arguments, and ends with
// the copy's exit status once the folder is gone. Returns only in the copy.
inline void RunInProgramFolder() {
    namespace fs = std::filesystem;
    constexpr char kInFolder[] = "ROUSEBEAM_TEST_IN_PROGRAM_FOLDER";
    if (std::getenv(kInFolder) != nullptr) {
        return;
    }
    std::string folder = (fs::temp_directory_path() / "rousebeam-window-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    std::string program = folder + "/" + fs::read_symlink("/proc/self/exe").filename().string();
    fs::copy_file("/proc/self/exe", program);
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string arguments{std::istreambuf_iterator<char>(in), {}};
    std::vector<char*> argv{program.data()};
    for (std::size_t at = arguments.find('\0') + 1; at < arguments.size();
         at = arguments.find('\0', at) + 1) {
        argv.push_back(arguments.data() + at);
    }
    argv.push_back(nullptr);
    ::setenv(kInFolder, "1", 1);
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        std::perror("execv");
        ::_exit(127);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    fs::remove_all(folder);
    std::exit(child < 0 ? 1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// The list that the window reads and saves in this run, with its folder made.
inline std::string WindowListPath() {
    const std::string path = LocateMachineList().path;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return path;
}

}  // namespace rousebeam::test_support
