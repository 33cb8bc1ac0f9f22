#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "common/FileDescriptor.h"

namespace rousebeam {

inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether name in folder (not followed if a link) is still the open file.
inline bool StillNamed(int folder, const char* name, int file) {
    struct stat opened;
    struct stat named;
    return ::fstat(file, &opened) == 0 &&
           ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named);
}

// Where the path leads once its links are followed: the folder that holds the final file (an
// O_PATH descriptor), and the file's name in it, which is not a link (or not there yet).
struct ListPathEnd {
    FileDescriptor folder;
    std::string name;
    struct stat folderStatus {};
    // The final file as the walk saw it, where it looked at it: it spares a reader looking again.
    std::optional<struct stat> fileStatus;

    bool SameAs(const ListPathEnd& other) const {
        return SameFile(folderStatus, other.folderStatus) && name == other.name;
    }
};

// Follows the path to the list, relative to descriptors and never through a link that the
// kernel's protected_symlinks rule would refuse. nullopt with errno in error when it cannot.
std::optional<ListPathEnd> FollowListPath(const std::string& path, int& error);

// The same for a save, with the folder's status filled in; root, acting as itself, looks in
// none but its own folders (EACCES).
std::optional<ListPathEnd> FollowListPathToItsFolder(const std::string& path, int& error);

// The path of an open folder as the kernel names it (links resolved); empty where it cannot.
std::string FolderPath(int folder);

// Where root's save enters another user's area: the first folder, as the save walks the path,
// that is not root's, and the path's parts still to be looked up below it (the list's name
// last). nullopt where the whole walk stays in root's folders, or fails before it leaves them.
struct OthersArea {
    FileDescriptor folder;  // O_PATH
    struct stat status {};
    std::vector<std::string> below;
};
std::optional<OthersArea> FindOthersArea(const std::string& path);

}  // namespace rousebeam
