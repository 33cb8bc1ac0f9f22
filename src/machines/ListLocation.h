#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/Exception.h"

namespace rousebeam {

// The running program's own file cannot be found, so neither can the list beside it.
ROUSEBEAM_EXCEPTION_CLASS(EExecutableNotFound, Exception);

// Where this user's machine list is read and saved.
struct MachineListFiles {
    // The list that saves write, and that reads read once it exists.
    std::string path;
    // Read while path does not exist; the first save starts path from its bytes. Empty: none.
    std::string startingList;
    // The first save creates path's missing folders, for this user only (mode 0700).
    bool createsFolders = false;
    // No usable home: path is only the name that messages show, never touched; saves fail.
    bool noHome = false;

    bool operator==(const MachineListFiles&) const = default;
};

// What the rule reads of the running program and its environment.
struct ProgramSurroundings {
    std::string executable;  // full path
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    // A packaged build never writes beside its executable, whoever runs it.
    bool packaged = false;
    // Whether kAdministratorsList exists; only a packaged build looks.
    bool administratorsListExists = false;
};

// The list that a packaged build's users start from, written by the administrator. Where it
// does not exist, the one beside the executable, where earlier packages read it.
inline constexpr char kAdministratorsList[] = "/etc/rousebeam/rousebeam.ini";

// Set by the package build (ROUSEBEAM_PACKAGED): nothing at run time changes it.
extern const bool kPackagedBuild;

// What a save shows when this user has no home to keep a list in.
inline constexpr char kNoHomeListName[] = "~/.local/share/rousebeam/rousebeam.ini";

// Whether the real user may create files in the folder and replace them there, also files that
// others made: a sticky folder lets only their owners replace them.
bool MayReplaceFilesIn(const std::string& folder);

// The list beside the executable when this user may replace files there and the build is not
// packaged; otherwise the user's own list under $XDG_DATA_HOME, or ~/.local/share when that is
// unset or not absolute, which starts from the list beside the executable, or in a packaged
// build from kAdministratorsList where that exists.
MachineListFiles LocateMachineList(
    const ProgramSurroundings& surroundings,
    const std::function<bool(const std::string&)>& mayReplaceFilesIn = MayReplaceFilesIn);

// Whether kAdministratorsList is there, for the running program's rule.
bool AdministratorsListExists();

// The rule for the running program: /proc/self/exe, the environment and how it was built.
MachineListFiles LocateMachineList();

}  // namespace rousebeam
