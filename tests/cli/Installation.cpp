/*
 * Sets up and drives the test copy of rousebeam-wake, and provides the test program's main. main
 * first tries to move the whole process into network and mount namespaces of its own and records
 * the outcome in inOwnNetwork for InOwnNetwork to report; when that fails, it calls
 * TakeTurnOnPort2050 before any test runs. Each Installation copies the built program into its
 * temporary folder and creates the folders of the list path that LocateMachineList gives. Run then
 * starts that copy with the environment from Environment, going through setpriv once RunAsUser has
 * chosen a user, and captures its output in files beside the folder.
 */
#include "Installation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "PortTurn.h"
#include "machines/ListLocation.h"

// environ is the process's own null-terminated array of "NAME=value" strings, which Environment
// copies.
extern char** environ;

namespace rousebeam::cli_testing {
namespace {

// Written once by main before RUN_ALL_TESTS and only read afterwards.
bool inOwnNetwork = false;

bool EnterOwnNetwork(const std::filesystem::path& folder) {
    if (::unshare(CLONE_NEWNET | CLONE_NEWNS) != 0) {
        return false;
    }
    // The files must exist before they can be the sources of the bind mounts below, so they are
    // written into the folder first.
    WriteBytes(folder / "nsswitch.conf", "hosts: files\n");
    WriteBytes(folder / "hosts", "127.0.0.1 localhost wake-target\n");
    // Making / private, recursively, before the bind mounts keeps those mounts inside the new
    // mount namespace instead of letting them propagate to the host's /etc.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount((folder / "nsswitch.conf").c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND,
                   nullptr) == 0 &&
           ::mount((folder / "hosts").c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) == 0 &&
           std::system(
               "ip link set lo up && ip link add rb0 type veth peer name rb1 &&"
               " ip addr add 198.51.100.1/24 dev rb0 && ip link set rb0 up &&"
               " ip link set rb1 up && ip neigh add 198.51.100.2"
               " lladdr 02:00:00:00:00:02 dev rb0 nud permanent") == 0;
}

}  // namespace

bool InOwnNetwork() {
    return inOwnNetwork;
}

// copy_file fails if the destination already exists, which a fresh temporary folder rules out.
// Creating the list's parent folders lets tests write ListPath directly.
Installation::Installation() {
    std::filesystem::copy_file(ROUSEBEAM_WAKE_PROGRAM, Folder() / "rousebeam-wake");
    std::filesystem::create_directories(ListPath().parent_path());
}

// Asks LocateMachineList, the rule the programs themselves follow, with the copy's path, the
// folder as home and kPackagedBuild, so the path returned is the list that runs of the copy read.
std::filesystem::path Installation::ListPath() const {
    return LocateMachineList({(Folder() / "rousebeam-wake").string(), std::nullopt,
                              Folder().string(), kPackagedBuild})
        .path;
}

std::vector<std::string> Installation::Environment() const {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view assignment(*variable);
        // Both variables are dropped and only HOME comes back, set to the folder, so a list
        // located through either variable can only be inside the folder.
        if (!assignment.starts_with("HOME=") && !assignment.starts_with("XDG_DATA_HOME=")) {
            environment.emplace_back(assignment);
        }
    }
    environment.push_back("HOME=" + Folder().string());
    return environment;
}

// all and environment own the strings that argv and envp point into. Neither may grow once the
// pointers are taken, and both must outlive the posix_spawn call.
Installation::Result Installation::Run(const std::vector<std::string>& arguments,
                                       bool mergeStreams) const {
    std::vector<std::string> all;
    if (user_) {
        const std::string id = std::to_string(*user_);
        // The same id is used for user and group, with no supplementary groups. "--" ends
        // setpriv's own options, so the program's arguments pass through untouched.
        all = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
    }
    all.push_back((Folder() / "rousebeam-wake").string());
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = Environment();
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    // Outside the folder, so a program that wrote beside itself would still show in the list.
    const std::string out = Folder().string() + ".stdout";
    const std::string err = Folder().string() + ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so a program that reads it sees end of file at once instead of
    // waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (mergeStreams) {
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }
    pid_t child = -1;
    // posix_spawn does not search PATH, so argv[0] is always an absolute path: setpriv's or the
    // copy's. It returns an error number instead of setting errno.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Result result;
    // On failure the result keeps status -1 and empty output.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return result;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A run killed by SIGKILL (9), for example, reports 128 + 9 = 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadBytes(out);
    result.err = ReadBytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

// Only directories change owner; files stay root's. Symlinked directories are skipped so that
// chown, which follows links, never reaches outside the folder. A failed chown is reported, but
// user_ is still set.
void Installation::RunAsUser(unsigned uid) {
    std::vector<std::filesystem::path> folders{Folder()};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
        if (entry.is_directory() && !entry.is_symlink()) {
            folders.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& folder : folders) {
        if (::chown(folder.c_str(), uid, uid) != 0) {
            ADD_FAILURE() << "cannot give " << folder << " to " << uid;
        }
    }
    user_ = uid;
}

}  // namespace rousebeam::cli_testing

// InitGoogleTest runs first, so the list_tests flag is parsed before it is checked.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The folder holds the sources of the bind-mounted nsswitch.conf and hosts, so it must live
    // until RUN_ALL_TESTS returns.
    const rousebeam::testing_files::TemporaryFolder folder("rousebeam-wake-test");
    // Listing the tests, at build time, needs no network of its own.
    if (!::testing::GTEST_FLAG(list_tests)) {
        rousebeam::cli_testing::inOwnNetwork =
            rousebeam::cli_testing::EnterOwnNetwork(folder.Path());
        if (!rousebeam::cli_testing::inOwnNetwork) {
            rousebeam::test_support::TakeTurnOnPort2050();
        }
    }
    return RUN_ALL_TESTS();
}
