/*
 * Decides where this user's machine list is read and saved. The no-argument LocateMachineList
 * gathers the program's path from /proc/self/exe, XDG_DATA_HOME, HOME and the build's packaged
 * flag into a ProgramSurroundings. It passes them to the overload that applies the rule, which can
 * also be called with made-up surroundings and a made-up folder check. DataHome supplies the
 * per-user folder, and MayReplaceFilesIn decides whether the list may live beside the executable.
 */
#include "machines/ListLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace rousebeam {
namespace {

constexpr char kListName[] = "rousebeam.ini";

// The buffer doubles until the answer fits. A length equal to the buffer may be cut short, so only
// a shorter one is kept. For example, a 300-byte path fills 256 bytes, then reads 300 into 512 and
// is trimmed to 300.
std::string ExecutablePath() {
    std::string executable(256, '\0');
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", executable.data(), executable.size());
        if (length <= 0) {
            throw EExecutableNotFound("Unable to find the folder of the running program");
        }
        if (static_cast<std::size_t>(length) < executable.size()) {
            executable.resize(static_cast<std::size_t>(length));
            return executable;
        }
        executable.resize(executable.size() * 2);
    }
}

// The XDG Base Directory rule: a relative value is ignored as if unset.
bool IsAbsolute(const std::optional<std::string>& path) {
    return path && path->starts_with('/');
}

// With HOME="/home/a/" and no XDG_DATA_HOME, this gives "/home/a/.local/share". With neither value
// absolute, there is none.
std::optional<std::string> DataHome(const ProgramSurroundings& surroundings) {
    // "/" ends up as "", so that the list's path never starts with "//".
    auto withoutEndSlashes = [](std::string folder) {
        while (folder.ends_with('/')) {
            folder.pop_back();
        }
        return folder;
    };
    if (IsAbsolute(surroundings.xdgDataHome)) {
        return withoutEndSlashes(*surroundings.xdgDataHome);
    }
    if (IsAbsolute(surroundings.home)) {
        return withoutEndSlashes(*surroundings.home) + "/.local/share";
    }
    return std::nullopt;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

#ifdef ROUSEBEAM_PACKAGED
const bool kPackagedBuild = true;
#else
const bool kPackagedBuild = false;
#endif

bool MayReplaceFilesIn(const std::string& folder) {
    struct stat status;
    // access() checks the real user and group rather than the effective ones, matching the
    // getuid() below.
    if (::access(folder.c_str(), W_OK | X_OK) != 0 || ::stat(folder.c_str(), &status) != 0) {
        return false;
    }
    const uid_t user = ::getuid();
    // In a sticky folder, only the folder's owner or root may replace files that others made.
    return (status.st_mode & S_ISVTX) == 0 || status.st_uid == user || user == 0;
}

MachineListFiles LocateMachineList(
    const ProgramSurroundings& surroundings,
    const std::function<bool(const std::string&)>& mayReplaceFilesIn) {
    const std::string folder =
        surroundings.executable.substr(0, surroundings.executable.rfind('/') + 1);
    const std::string besideExecutable = folder + kListName;
    if (!surroundings.packaged && mayReplaceFilesIn(folder)) {
        return {besideExecutable, "", false, false};
    }
    const std::string starting = surroundings.packaged && surroundings.administratorsListExists
                                     ? kAdministratorsList
                                     : besideExecutable;
    if (std::optional<std::string> dataHome = DataHome(surroundings)) {
        return {*dataHome + "/rousebeam/" + kListName, starting, true, false};
    }
    // No absolute home: the path is only the name that messages show, and no folders are made.
    return {kNoHomeListName, starting, false, true};
}

bool AdministratorsListExists() {
    // Only a list that is surely not there gives way to the one beside the executable: one
    // this user may not see is the administrator's choice all the same.
    return ::access(kAdministratorsList, F_OK) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

MachineListFiles LocateMachineList() {
    return LocateMachineList({ExecutablePath(), Environment("XDG_DATA_HOME"), Environment("HOME"),
                              kPackagedBuild, kPackagedBuild && AdministratorsListExists()});
}

}  // namespace rousebeam
