#pragma once

// The folders above a user's own list. The first save makes the missing ones, as the user it
// acts as (so each has its final owner and mode from the start); the folder each stands in is
// synced before the list is put in place (the list's own folder after), and taken away again when
// the save ends without a list. A folder that root left in the user's area is given back by root's
// next save (GiveBackWhatRootLeft), or, left empty and unusable, replaced by the user's own next
// save.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "common/FileDescriptor.h"
#include "machines/ListFileFailure.h"
#include "machines/ListPath.h"

namespace rousebeam {

// What one save made, newest last.
class MadeFolders {
public:
    MadeFolders() = default;
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;
    // Removes what it made, newest first, unless Keep() was called; a folder that is no longer
    // empty stays.
    ~MadeFolders();

    // Takes a folder just made (name in parent, an O_PATH descriptor); false with errno set.
    bool Add(int parent, const std::string& name);
    // Syncs the folder that holds each folder made, so that each is found after a power cut
    // (the last one, the list's, is the save's to sync with the list in it): 0, or the errno. A
    // file system that cannot sync a folder (EINVAL) has nothing more to give.
    int Sync() const;
    void Keep() noexcept { kept_ = true; }

private:
    struct Made {
        FileDescriptor parent;  // read access, for its sync
        std::string name;
        FileDescriptor folder;
    };
    std::vector<Made> made_;
    bool kept_ = false;
};

// Makes the missing folders above the list at path, each with mode 0700, following links as a
// save does. A folder on the way that is root's, empty, and stands in a folder of the saver's
// (what a save of an older version left when it was cut short) is made anew as the saver's; any
// other that the saver may not use fails, naming it and its owner.
std::optional<ListFileFailure> MakeListFolders(const std::string& path, MadeFolders& made);

// Root's save, before it becomes the area's owner: the folders below the area's start on the
// way to the list that root made there and left as its own (mode 0700, found without a link,
// on the same file system; only where the save makes folders, createsFolders), and a list of
// root's there, become the user's, with the group given.
void GiveBackWhatRootLeft(const OthersArea& area, uid_t user, gid_t group, bool createsFolders);

}  // namespace rousebeam
