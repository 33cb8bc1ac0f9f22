#include "machines/ListFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "machines/ListIdentity.h"

namespace rousebeam {
namespace {

std::optional<ListFileFailure> Failure(int error, std::string folder = {},
                                       uid_t owner = static_cast<uid_t>(-1)) {
    return ListFileFailure{ListFileStep::kMakeFolder, error, std::move(folder), owner};
}

// The path of every folder above the list that a walk would make, shortest first, then the
// list's own path.
std::vector<std::string> PathsDown(const std::string& path) {
    std::vector<std::string> paths;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        std::string last = folder.substr(folder.rfind('/') + 1);
        if (!last.empty() && last != "." && last != "..") {
            paths.push_back(std::move(folder));
        }
    }
    paths.push_back(path);
    return paths;
}

// What a save left when an older version was cut short between making a folder and giving it
// away: root's, of the mode every save makes, in a folder of the saver's.
bool LeftByRoot(const struct stat& folder, const struct stat& parent) {
    const uid_t saver = FileSystemUser();
    return S_ISDIR(folder.st_mode) && folder.st_uid == 0 && saver != 0 && parent.st_uid == saver &&
           (folder.st_mode & 07777 & ~S_ISGID) == S_IRWXU;
}

// The folder at path refused the saver: nullopt once it is removed, where root left it empty;
// else the failure, which names it and its owner where that is another user.
std::optional<ListFileFailure> Unblock(const std::string& path) {
    int error = 0;
    std::optional<ListPathEnd> end = FollowListPathToItsFolder(path, error);
    struct stat folder;
    struct stat parent;
    if (!end ||
        ::fstatat(end->folder.Get(), end->name.c_str(), &folder, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstat(end->folder.Get(), &parent) != 0) {
        return Failure(EACCES);
    }
    if (LeftByRoot(folder, parent) &&
        ::unlinkat(end->folder.Get(), end->name.c_str(), AT_REMOVEDIR) == 0) {
        return std::nullopt;
    }
    const std::string where = FolderPath(end->folder.Get());
    if (folder.st_uid == FileSystemUser() || where.empty()) {
        return Failure(EACCES);
    }
    return Failure(EACCES, (where == "/" ? "" : where) + "/" + end->name, folder.st_uid);
}

}  // namespace

MadeFolders::~MadeFolders() {
    if (kept_) {
        return;
    }
    for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
        if (StillNamed(made->parent.Get(), made->name.c_str(), made->folder.Get())) {
            ::unlinkat(made->parent.Get(), made->name.c_str(), AT_REMOVEDIR);
        }
    }
}

bool MadeFolders::Add(int parent, const std::string& name) {
    Made made{
        FileDescriptor(::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
        name,
        FileDescriptor(
            ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
    };
    if (!made.parent.IsOpen() || !made.folder.IsOpen()) {
        const int error = errno;
        ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
        errno = error;
        return false;
    }
    made_.push_back(std::move(made));
    return true;
}

int MadeFolders::Sync() const {
    // Each folder's sync as the parent of the next covers it; the last one holds the list, and
    // the save syncs it once the list is in it. A journalling file system such as ext4 commits
    // its journal anew for every sync of a folder, with whatever others changed meanwhile;
    // syncs made at the same moment wait for one commit together, so they are made at once.
    std::vector<int> errors(made_.size(), 0);
    auto sync = [&](std::size_t index) {
        errors[index] = ::fsync(made_[index].parent.Get()) == 0 || errno == EINVAL ? 0 : errno;
    };
    std::vector<std::thread> others;
    for (std::size_t index = 1; index < made_.size(); ++index) {
        try {
            others.emplace_back(sync, index);
        } catch (const std::system_error&) {
            sync(index);
        }
    }
    if (!made_.empty()) {
        sync(0);
    }
    for (std::thread& other : others) {
        other.join();
    }
    const auto failed = std::ranges::find_if(errors, [](int error) { return error != 0; });
    return failed == errors.end() ? 0 : *failed;
}

namespace {

// What became of one folder (or, last, the list) on the way down.
struct FolderStep {
    enum class Kind { kThere, kLookAgain, kFailed, kBlocked };
    Kind kind;
    int error = 0;  // kFailed; kBlocked, which a repair of the folder above may lift
};

// Looks for the folder, or makes it; the list itself need not exist yet.
FolderStep LookOrMake(const std::string& path, bool list, MadeFolders& made) {
    using Kind = FolderStep::Kind;
    int error = 0;
    const std::optional<ListPathEnd> end = FollowListPathToItsFolder(path, error);
    if (!end) {
        return {Kind::kBlocked, error};
    }
    struct stat status;
    if (end->fileStatus) {
        status = *end->fileStatus;
    } else if (::fstatat(end->folder.Get(), end->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno;
    }
    if (error == 0) {
        return list || S_ISDIR(status.st_mode) ? FolderStep{Kind::kThere}
                                               : FolderStep{Kind::kFailed, ENOTDIR};
    }
    if (error != ENOENT) {
        return {Kind::kBlocked, error};
    }
    if (list) {
        return {Kind::kThere};
    }
    if (::mkdirat(end->folder.Get(), end->name.c_str(), S_IRWXU) == 0) {
        return made.Add(end->folder.Get(), end->name) ? FolderStep{Kind::kThere}
                                                      : FolderStep{Kind::kFailed, errno};
    }
    error = errno;
    // EEXIST: another save made it meanwhile.
    return error == EEXIST ? FolderStep{Kind::kLookAgain} : FolderStep{Kind::kBlocked, error};
}

}  // namespace

std::optional<ListFileFailure> MakeListFolders(const std::string& path, MadeFolders& made) {
    const std::vector<std::string> paths = PathsDown(path);
    // Each folder is looked for again after another save made it or a repair removed it, but
    // never for ever.
    int looksLeft = static_cast<int>(paths.size()) * 4;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        if (--looksLeft < 0) {
            return Failure(ELOOP);
        }
        const FolderStep step = LookOrMake(paths[k], k + 1 == paths.size(), made);
        switch (step.kind) {
            case FolderStep::Kind::kThere:
                continue;
            case FolderStep::Kind::kLookAgain:
                --k;
                continue;
            case FolderStep::Kind::kFailed:
                return Failure(step.error);
            case FolderStep::Kind::kBlocked:
                break;
        }
        if ((step.error == EACCES || step.error == EPERM) && k > 0) {
            if (std::optional<ListFileFailure> blocked = Unblock(paths[k - 1])) {
                return blocked;
            }
            k -= 2;  // k - 1 is made anew
            continue;
        }
        return Failure(step.error);
    }
    return std::nullopt;
}

void GiveBackWhatRootLeft(const OthersArea& area, uid_t user, gid_t group, bool createsFolders) {
    auto give = [&](int file, const struct stat& status) {
        [[maybe_unused]] int ignored =
            ::fchown(file, user, status.st_gid == 0 ? group : static_cast<gid_t>(-1));
    };
    const std::vector<std::string>& below = area.below;
    FileDescriptor folder(::openat(area.folder.Get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t i = 0; folder.IsOpen() && i + 1 < below.size(); ++i) {
        if (below[i] == ".") {
            continue;
        }
        if (below[i] == "..") {
            return;
        }
        FileDescriptor next(::openat(folder.Get(), below[i].c_str(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status;
        if (!next.IsOpen() || ::fstat(next.Get(), &status) != 0) {
            return;
        }
        if (createsFolders && status.st_uid == 0 && status.st_dev == area.status.st_dev &&
            (status.st_mode & 07777 & ~S_ISGID) == S_IRWXU) {
            give(next.Get(), status);
        }
        folder = std::move(next);
    }
    // Only the list itself: a second link to a file of root's elsewhere is never given away.
    struct stat status;
    const char* name = below.back().c_str();
    if (!folder.IsOpen() || ::fstatat(folder.Get(), name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode) || status.st_uid != 0) {
        return;
    }
    FileDescriptor list(
        ::openat(folder.Get(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (list.IsOpen() && ::fstat(list.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == 0 && status.st_nlink == 1 && status.st_dev == area.status.st_dev) {
        give(list.Get(), status);
    }
}

}  // namespace rousebeam
