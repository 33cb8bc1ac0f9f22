#include "machines/ListPath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <string_view>
#include <vector>

#include "machines/ListIdentity.h"

namespace rousebeam {
namespace {

// The kernel's own limit on links in one path.
constexpr int kMaxLinks = 40;

// The kernel's protected_symlinks rule, applied whatever the sysctl says: in a sticky
// world-writable folder only a link of the follower's own (its file-system user, as the kernel
// has it) or of the folder's owner is followed, so a link that another user planted in /tmp
// never redirects a save.
bool MayFollow(int folder, const struct stat& link) {
    struct stat status;
    if (::fstat(folder, &status) != 0) {
        return false;
    }
    bool stickyWorldWritable = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !stickyWorldWritable || link.st_uid == FileSystemUser() || link.st_uid == status.st_uid;
}

std::optional<std::string> ReadLinkAt(int folder, const std::string& name, int& error) {
    std::string target(PATH_MAX, '\0');
    ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        error = length < 0 ? errno : length == 0 ? ENOENT : ENAMETOOLONG;
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// Pushes the parts of path so that the first one is popped first. A path that ends in "/"
// names a folder, which "." at its end keeps in view.
void PushParts(const std::string& path, std::vector<std::string>& pending) {
    std::vector<std::string> parts;
    for (std::size_t start = 0, slash; start <= path.size(); start = slash + 1) {
        slash = std::min(path.find('/', start), path.size());
        if (slash > start) {
            parts.push_back(path.substr(start, slash - start));
        }
    }
    if (!path.empty() && path.back() == '/') {
        parts.push_back(".");
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

// Most paths hold no link at all: one openat2 that refuses every link finds their folder, so
// that only a path with a link on it is walked by hand.
std::optional<ListPathEnd> ResolveWithoutLinks(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    std::string folderPath = slash == std::string::npos ? std::string(".")
                             : slash == 0               ? std::string("/")
                                                        : path.substr(0, slash);
    struct open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    FileDescriptor folder(
        static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, folderPath.c_str(), &how, sizeof how)));
    struct stat status;
    if (!folder.IsOpen()) {
        return std::nullopt;
    }
    bool found = ::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (found ? S_ISLNK(status.st_mode) : errno != ENOENT) {
        return std::nullopt;
    }
    return ListPathEnd{
        std::move(folder), std::move(name), {}, found ? std::optional(status) : std::nullopt};
}

// Asked before a part is looked up in a folder; true ends the walk there.
using StopBefore = std::function<bool(int folder)>;

// Walks the path one part at a time, relative to descriptors, following links by hand so that
// MayFollow decides for every one of them. Where stopBefore ends it, the end is the folder it
// stopped in and the part it would have looked up, and below holds that part and the rest.
std::optional<ListPathEnd> WalkByHand(const std::string& path, int& error,
                                      const StopBefore& stopBefore = {},
                                      std::vector<std::string>* below = nullptr) {
    auto fail = [&error](int why) {
        error = why;
        return std::optional<ListPathEnd>();
    };
    std::vector<std::string> pending;
    PushParts(path, pending);
    FileDescriptor folder(
        ::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int links = 0;
    for (;;) {
        if (!folder.IsOpen()) {
            return fail(errno);
        }
        if (pending.empty()) {
            return fail(EISDIR);  // the path names a folder, such as "/"
        }
        std::string part = std::move(pending.back());
        pending.pop_back();
        bool last = pending.empty();
        if (part == "." || part == "..") {
            if (last) {
                return fail(EISDIR);
            }
            if (part == "..") {
                folder =
                    FileDescriptor(::openat(folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            continue;
        }
        if (stopBefore && stopBefore(folder.Get())) {
            if (below != nullptr) {
                below->assign(pending.rbegin(), pending.rend());
                below->insert(below->begin(), part);
            }
            return ListPathEnd{std::move(folder), std::move(part), {}, std::nullopt};
        }
        struct stat status;
        if (::fstatat(folder.Get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                return ListPathEnd{std::move(folder), std::move(part), {}, std::nullopt};
            }
            return fail(errno);
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMaxLinks) {
                return fail(ELOOP);
            }
            if (!MayFollow(folder.Get(), status)) {
                return fail(EACCES);
            }
            std::optional<std::string> target = ReadLinkAt(folder.Get(), part, error);
            if (!target) {
                return std::nullopt;
            }
            if (target->front() == '/') {
                folder = FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            PushParts(*target, pending);
            continue;
        }
        if (last) {
            return ListPathEnd{std::move(folder), std::move(part), {}, status};
        }
        // O_NOFOLLOW: a link swapped in since the look above fails here rather than being
        // followed without MayFollow.
        folder = FileDescriptor(
            ::openat(folder.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
}

}  // namespace

[[gnu::hot]] std::optional<ListPathEnd> FollowListPath(const std::string& path, int& error) {
    if (path.empty()) {
        error = ENOENT;
        return std::nullopt;
    }
    if (std::optional<ListPathEnd> location = ResolveWithoutLinks(path)) {
        return location;
    }
    return WalkByHand(path, error);
}

std::string FolderPath(int folder) {
    int error = 0;
    std::optional<std::string> path =
        ReadLinkAt(AT_FDCWD, "/proc/self/fd/" + std::to_string(folder), error);
    return path && path->front() == '/' ? *path : std::string();
}

std::optional<OthersArea> FindOthersArea(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    struct stat status {};
    const StopBefore othersFolder = [&](int folder) {
        return ::fstat(folder, &status) == 0 && status.st_uid != 0;
    };
    std::vector<std::string> below;
    int error = 0;
    std::optional<ListPathEnd> stopped = WalkByHand(path, error, othersFolder, &below);
    if (!stopped || below.empty()) {
        return std::nullopt;
    }
    return OthersArea{std::move(stopped->folder), status, std::move(below)};
}

std::optional<ListPathEnd> FollowListPathToItsFolder(const std::string& path, int& error) {
    std::optional<ListPathEnd> location;
    if (FileSystemUser() == 0 && !path.empty()) {
        // Root saves as itself only where every folder it looks in is its own (else it is the
        // area's owner, see FindOthersArea): one of another user's on the way now was put there
        // since the save began, and is refused where it is met, before anything is looked up
        // in it.
        const StopBefore othersFolder = [](int folder) {
            struct stat status;
            return ::fstat(folder, &status) != 0 || status.st_uid != 0;
        };
        std::vector<std::string> below;
        location = WalkByHand(path, error, othersFolder, &below);
        if (location && !below.empty()) {
            error = EACCES;
            return std::nullopt;
        }
    } else {
        location = FollowListPath(path, error);
    }
    if (location && ::fstat(location->folder.Get(), &location->folderStatus) != 0) {
        error = errno;
        return std::nullopt;
    }
    return location;
}

}  // namespace rousebeam
