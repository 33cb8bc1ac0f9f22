#include "machines/ListFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

#include "common/FileDescriptor.h"
#include "common/TerminationRequest.h"

namespace rousebeam {
namespace {

using Clock = std::chrono::steady_clock;

// The kernel's own limit on links in one path.
constexpr int kMaxLinks = 40;

// Short enough that a save goes on at once when the other saver is done, and that a
// termination signal (which also cuts the sleep short) ends the wait at once.
constexpr std::chrono::milliseconds kLockPoll{10};

constexpr std::string_view kTemporaryAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporarySuffixLength = 6;

std::optional<ListFileFailure> Failure(ListFileStep step, int error) {
    return ListFileFailure{step, error};
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class ReadResult { kRead, kMissing, kFailed };

bool IsUsableList(const struct stat& status, int& error) {
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : S_ISLNK(status.st_mode) ? ELOOP : EINVAL;
        return false;
    }
    if (static_cast<std::size_t>(status.st_size) > kMaxListFileBytes) {
        error = EFBIG;
        return false;
    }
    return true;
}

// Reads name (relative to folder, never through a link) whole. Looks before it opens, so that
// a FIFO or a device is never opened at all.
ReadResult ReadAt(int folder, const char* name, std::string& contents, struct stat& status,
                  int& error) {
    contents.clear();
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno;
        return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    }
    if (!IsUsableList(status, error)) {
        return ReadResult::kFailed;
    }
    FileDescriptor file(
        ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!file.IsOpen()) {
        error = errno;
        return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    }
    if (::fstat(file.Get(), &status) != 0) {
        error = errno;
        return ReadResult::kFailed;
    }
    if (!IsUsableList(status, error)) {
        return ReadResult::kFailed;
    }
    // One byte more than the size, so that the end shows in one pass when nothing grew.
    contents.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == contents.size()) {
            if (used > kMaxListFileBytes) {
                contents.clear();
                error = EFBIG;
                return ReadResult::kFailed;
            }
            contents.resize(std::min(used * 2, kMaxListFileBytes + 1));
        }
        ssize_t count = ::read(file.Get(), contents.data() + used, contents.size() - used);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = errno;
            contents.clear();
            return ReadResult::kFailed;
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    if (used > kMaxListFileBytes) {
        contents.clear();
        error = EFBIG;
        return ReadResult::kFailed;
    }
    contents.resize(used);
    return ReadResult::kRead;
}

// Where the path leads once its links are followed: the folder that holds the final file (an
// O_PATH descriptor), and the file's name in it, which is not a link (or not there yet).
struct ListLocation {
    FileDescriptor folder;
    std::string name;
    struct stat folderStatus {};

    bool SameAs(const ListLocation& other) const {
        return SameFile(folderStatus, other.folderStatus) && name == other.name;
    }
};

// The kernel's protected_symlinks rule, applied whatever the sysctl says: in a sticky
// world-writable folder only a link of the follower's own or of the folder's owner is
// followed, so a link that another user planted in /tmp never redirects a save.
bool MayFollow(int folder, const struct stat& link) {
    struct stat status;
    if (::fstat(folder, &status) != 0) {
        return false;
    }
    bool stickyWorldWritable = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !stickyWorldWritable || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

std::optional<std::string> ReadLinkAt(int folder, const std::string& name, int& error) {
    std::string target(PATH_MAX, '\0');
    ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0) {
        error = errno;
        return std::nullopt;
    }
    if (length == 0 || static_cast<std::size_t>(length) >= target.size()) {
        error = length == 0 ? ENOENT : ENAMETOOLONG;
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// Pushes the parts of path so that the first one is popped first. A path that ends in "/"
// names a folder, which "." at its end keeps in view.
void PushParts(const std::string& path, std::vector<std::string>& pending) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        if (slash > start) {
            parts.push_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    if (!path.empty() && path.back() == '/') {
        parts.push_back(".");
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

// Most paths hold no link at all: one openat2 that refuses every link finds their folder, so
// that only a path with a link on it is walked by hand.
std::optional<ListLocation> ResolveWithoutLinks(const std::string& path) {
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
    if (!folder.IsOpen() ||
        (::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
             ? S_ISLNK(status.st_mode)
             : errno != ENOENT)) {
        return std::nullopt;
    }
    return ListLocation{std::move(folder), std::move(name)};
}

// Walks the path one part at a time, relative to descriptors, following links by hand so that
// MayFollow decides for every one of them.
std::optional<ListLocation> Resolve(const std::string& path, int& error) {
    if (path.empty()) {
        error = ENOENT;
        return std::nullopt;
    }
    if (std::optional<ListLocation> location = ResolveWithoutLinks(path)) {
        return location;
    }
    std::vector<std::string> pending;
    PushParts(path, pending);
    FileDescriptor folder(
        ::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int links = 0;
    for (;;) {
        if (!folder.IsOpen()) {
            error = errno;
            return std::nullopt;
        }
        if (pending.empty()) {
            error = EISDIR;  // the path names a folder, such as "/"
            return std::nullopt;
        }
        std::string part = std::move(pending.back());
        pending.pop_back();
        bool last = pending.empty();
        if (part == "." || part == "..") {
            if (last) {
                error = EISDIR;
                return std::nullopt;
            }
            if (part == "..") {
                folder =
                    FileDescriptor(::openat(folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            continue;
        }
        struct stat status;
        if (::fstatat(folder.Get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                return ListLocation{std::move(folder), std::move(part)};
            }
            error = errno;
            return std::nullopt;
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMaxLinks) {
                error = ELOOP;
                return std::nullopt;
            }
            if (!MayFollow(folder.Get(), status)) {
                error = EACCES;
                return std::nullopt;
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
            return ListLocation{std::move(folder), std::move(part)};
        }
        // O_NOFOLLOW: a link swapped in since the look above fails here rather than being
        // followed without MayFollow.
        folder = FileDescriptor(
            ::openat(folder.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
}

std::optional<ListLocation> ResolveList(const std::string& path, int& error) {
    std::optional<ListLocation> location = Resolve(path, error);
    if (location && ::fstat(location->folder.Get(), &location->folderStatus) != 0) {
        error = errno;
        return std::nullopt;
    }
    return location;
}

void SleepFor(std::chrono::nanoseconds duration) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    struct timespec time {};
    time.tv_sec = static_cast<time_t>(seconds.count());
    time.tv_nsec = static_cast<long>((duration - seconds).count());
    // A signal cuts the sleep short on purpose: the caller looks at the termination request.
    ::nanosleep(&time, nullptr);
}

// The lock that two saves of one list share: a file beside the list, ".<list>.lock", locked
// with flock. The list's folder or the list itself would do as well between savers, but any
// user who can read them could then hold their lock for ever; this file opens only for those
// who may write the list (its mode follows the list's write bits, its group the list's), so
// nobody else can delay a save. It exists only while a save runs: it is removed while still
// locked, and a saver that then gets the lock on the removed file sees that and starts again.
class ListLock {
public:
    ListLock() = default;
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    ~ListLock() { Release(); }

    std::optional<ListFileFailure> Take(int folder, const std::string& listName,
                                        Clock::time_point deadline);
    void Release() noexcept;
    // False where the file system has no flock; the save then goes on unlocked, as saves did
    // before locking existed.
    bool Holds() const noexcept { return held_; }

private:
    struct Access {
        mode_t mode = S_IRUSR | S_IWUSR;
        gid_t group = static_cast<gid_t>(-1);  // the list's, when its group may write it
    };

    static Access AccessFor(int folder, const std::string& listName, uid_t& listOwner);
    bool IsTrusted(const struct stat& lock, const Access& access, uid_t listOwner) const;
    bool StillNamed(int file) const;

    int folder_ = -1;
    std::string name_;
    FileDescriptor file_;
    bool held_ = false;
    bool created_ = false;
};

ListLock::Access ListLock::AccessFor(int folder, const std::string& listName, uid_t& listOwner) {
    Access access;
    listOwner = ::geteuid();
    struct stat list;
    if (::fstatat(folder, listName.c_str(), &list, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(list.st_mode)) {
        return access;  // a new list: only its creator may wait on its lock
    }
    listOwner = list.st_uid;
    if ((list.st_mode & S_IWGRP) != 0) {
        access.mode |= S_IRGRP | S_IWGRP;
        access.group = list.st_gid;
    }
    if ((list.st_mode & S_IWOTH) != 0) {
        access.mode |= S_IROTH | S_IWOTH;
    }
    return access;
}

// A lock file of the saver's own, of the list's owner or of root, that lets no one open it
// who may not write the list. Anyone else's could be held for ever by its owner.
bool ListLock::IsTrusted(const struct stat& lock, const Access& access, uid_t listOwner) const {
    if (!S_ISREG(lock.st_mode) || lock.st_nlink != 1) {
        return false;
    }
    if (lock.st_uid != ::geteuid() && lock.st_uid != listOwner && lock.st_uid != 0) {
        return false;
    }
    if ((lock.st_mode & 07777 & ~access.mode) != 0) {
        return false;
    }
    return (lock.st_mode & (S_IRGRP | S_IWGRP)) == 0 || lock.st_gid == access.group;
}

bool ListLock::StillNamed(int file) const {
    struct stat opened;
    struct stat named;
    return ::fstat(file, &opened) == 0 &&
           ::fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(opened, named);
}

std::optional<ListFileFailure> ListLock::Take(int folder, const std::string& listName,
                                              Clock::time_point deadline) {
    Release();
    folder_ = folder;
    name_ = "." + listName + ".lock";
    uid_t listOwner;
    const Access access = AccessFor(folder, listName, listOwner);
    for (;;) {
        if (Clock::now() >= deadline) {
            return Failure(ListFileStep::kLock, ETIMEDOUT);
        }
        FileDescriptor file(::openat(
            folder, name_.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
            S_IRUSR | S_IWUSR));
        bool created = file.IsOpen();
        bool trusted = true;
        if (created) {
            mode_t mode = access.mode;
            if (access.group != static_cast<gid_t>(-1) &&
                ::fchown(file.Get(), static_cast<uid_t>(-1), access.group) != 0) {
                mode &= ~(S_IRGRP | S_IWGRP);  // not the list's group: its members get nothing
            }
            // Should this fail, the mode from the creation is narrower still.
            [[maybe_unused]] int ignored = ::fchmod(file.Get(), mode);
        } else if (errno == EEXIST) {
            // Looked at before it is opened, so that a planted FIFO or device is never opened.
            struct stat found;
            if (::fstatat(folder, name_.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT) {
                    continue;  // its saver has just removed it
                }
                return Failure(ListFileStep::kLock, errno);
            }
            if (!S_ISREG(found.st_mode)) {
                return Failure(ListFileStep::kLock, EPERM);
            }
            file.Reset(::openat(folder, name_.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
            if (!file.IsOpen()) {
                if (errno == ENOENT) {
                    continue;
                }
                return Failure(ListFileStep::kLock, errno == ELOOP ? EPERM : errno);
            }
            struct stat opened;
            if (::fstat(file.Get(), &opened) != 0 || !SameFile(opened, found)) {
                continue;  // swapped between the look and the open: look again
            }
            trusted = IsTrusted(opened, access, listOwner);
        } else {
            return Failure(ListFileStep::kLock, errno);
        }

        while (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                created_ = created;
                file_ = std::move(file);
                return std::nullopt;
            }
            // Someone else's lock file may be held for ever: fail now rather than freeze.
            if (!trusted) {
                return Failure(ListFileStep::kLock, EPERM);
            }
            if (TerminationRequested()) {
                return Failure(ListFileStep::kLock, EINTR);
            }
            Clock::time_point now = Clock::now();
            if (now >= deadline) {
                return Failure(ListFileStep::kLock, ETIMEDOUT);
            }
            SleepFor(std::min<Clock::duration>(kLockPoll, deadline - now));
        }
        if (!StillNamed(file.Get())) {
            continue;  // removed by the saver that held it: make or find the next one
        }
        if (!trusted) {
            // Nobody holds it, so no saver is using it (a leftover of a killed save of another
            // user, say): removing it while locked is safe, and ours takes its place.
            if (::unlinkat(folder, name_.c_str(), 0) != 0) {
                return Failure(ListFileStep::kLock, EPERM);
            }
            continue;
        }
        file_ = std::move(file);
        held_ = true;
        return std::nullopt;
    }
}

void ListLock::Release() noexcept {
    // Removed before it is unlocked: see the class comment.
    if (file_.IsOpen() && (held_ || created_) && StillNamed(file_.Get())) {
        ::unlinkat(folder_, name_.c_str(), 0);
    }
    file_.Reset();
    held_ = false;
    created_ = false;
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix)) {
        return false;
    }
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return kTemporaryAlphabet.find(c) != std::string_view::npos; });
}

std::string TemporaryPrefix(const std::string& listName) {
    return "." + listName + ".tmp";
}

// A save killed between creating its temporary and renaming it leaves a full copy of the
// list behind. Only while the lock is held is no other save writing one of these.
void RemoveLeftoverTemporaries(int folder, const std::string& listName) {
    int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        return;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(copy), &::closedir);
    if (!entries) {
        ::close(copy);
        return;
    }
    std::string prefix = TemporaryPrefix(listName);
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(entries.get())) {
        if (IsTemporaryName(entry->d_name, prefix)) {
            leftovers.emplace_back(entry->d_name);
        }
    }
    for (const std::string& name : leftovers) {
        struct stat status;
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
}

// Gathers small pieces into one write and passes large ones straight through, so that a small
// list goes out in one write and a large one is never copied whole.
class PieceWriter {
public:
    explicit PieceWriter(int file) : file_(file) { buffer_.reserve(kBufferBytes); }

    bool Write(std::string_view piece) {
        if (buffer_.size() + piece.size() <= kBufferBytes) {
            buffer_ += piece;
            return true;
        }
        return Flush() && WriteAll(piece);
    }

    bool Flush() {
        bool written = WriteAll(buffer_);
        buffer_.clear();
        return written;
    }

    int Error() const noexcept { return error_; }

private:
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    bool WriteAll(std::string_view bytes);

    int file_;
    int error_ = 0;
    std::string buffer_;
};

bool PieceWriter::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(file_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            error_ = count < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// A temporary beside the list; removed on every way out unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& listName, mode_t mode) : folder_(folder) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            unsigned char random[kTemporarySuffixLength];
            if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
                error_ = errno;
                return;
            }
            std::string name = TemporaryPrefix(listName);
            for (unsigned char byte : random) {
                name += kTemporaryAlphabet[byte % kTemporaryAlphabet.size()];
            }
            int descriptor = ::openat(folder, name.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            if (descriptor >= 0) {
                file_.Reset(descriptor);
                name_ = std::move(name);
                return;
            }
            error_ = errno;
            if (errno != EEXIST) {
                return;
            }
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!name_.empty()) {
            file_.Reset();
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }

    bool IsOpen() const { return file_.IsOpen(); }
    int Error() const { return error_; }
    int Get() const { return file_.Get(); }
    bool Close() { return ::close(file_.Release()) == 0; }
    bool RenameTo(const std::string& listName) {
        if (::renameat(folder_, name_.c_str(), folder_, listName.c_str()) != 0) {
            return false;
        }
        name_.clear();
        return true;
    }

private:
    int folder_;
    int error_ = 0;
    std::string name_;
    FileDescriptor file_;
};

// Holds what a user who marked the list read-only expects: no write bit at all means
// read-only, also for root, and the file must open for writing as it stands (this also
// catches immutable and append-only files and read-only mounts).
std::optional<ListFileFailure> CheckWritable(int folder, const std::string& name,
                                             const struct stat& status) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return Failure(ListFileStep::kCheckWritable, EACCES);
    }
    FileDescriptor file(
        ::openat(folder, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!file.IsOpen()) {
        return Failure(ListFileStep::kCheckWritable, errno);
    }
    return std::nullopt;
}

}  // namespace

const char* ListFileStepName(ListFileStep step) noexcept {
    switch (step) {
        case ListFileStep::kResolve:
            return "resolve";
        case ListFileStep::kLock:
            return "lock";
        case ListFileStep::kRead:
            return "read";
        case ListFileStep::kSize:
            return "size";
        case ListFileStep::kCheckWritable:
            return "check writable";
        case ListFileStep::kCreateTemporary:
            return "create temporary";
        case ListFileStep::kSetMode:
            return "set mode";
        case ListFileStep::kWrite:
            return "write";
        case ListFileStep::kSyncTemporary:
            return "sync temporary";
        case ListFileStep::kCloseTemporary:
            return "close temporary";
        case ListFileStep::kRename:
            return "rename";
        case ListFileStep::kSyncFolder:
            return "sync folder";
    }
    return "unknown step";
}

std::string ReadListFile(const std::string& path) {
    std::string contents;
    int error = 0;
    std::optional<ListLocation> location = Resolve(path, error);
    struct stat status;
    if (!location || ReadAt(location->folder.Get(), location->name.c_str(), contents, status,
                            error) != ReadResult::kRead) {
        contents.clear();
    }
    return contents;
}

std::optional<ListFileFailure> RewriteListFile(const std::string& path,
                                               const ListFileChange& change) {
    const Clock::time_point deadline = Clock::now() + kListLockWait;
    int error = 0;
    std::optional<ListLocation> location;
    ListLock lock;
    // The lock lives beside the file the path leads to, which is known only once the links are
    // followed; so the path is followed again under the lock, and a save that finds it leads
    // elsewhere now (a link swapped in while it waited) starts over there.
    for (;;) {
        lock.Release();
        location = ResolveList(path, error);
        if (!location) {
            return Failure(ListFileStep::kResolve, error);
        }
        if (std::optional<ListFileFailure> failure =
                lock.Take(location->folder.Get(), location->name, deadline)) {
            return failure;
        }
        std::optional<ListLocation> again = ResolveList(path, error);
        if (!again) {
            return Failure(ListFileStep::kResolve, error);
        }
        if (again->SameAs(*location)) {
            break;
        }
    }
    const std::string& name = location->name;
    // Read access for the folder's own sync; the O_PATH descriptor cannot be synced.
    FileDescriptor folder(
        ::openat(location->folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) {
        return Failure(ListFileStep::kResolve, errno);
    }
    if (lock.Holds()) {
        RemoveLeftoverTemporaries(folder.Get(), name);
    }

    std::string current;
    struct stat status;
    ReadResult read = ReadAt(folder.Get(), name.c_str(), current, status, error);
    if (read == ReadResult::kFailed) {
        return Failure(ListFileStep::kRead, error);
    }
    Splices splices = change(current);
    if (splices.empty()) {
        return std::nullopt;
    }
    // A list that would be too large to read back must not replace a readable one.
    if (SplicedSize(current, splices) > kMaxListFileBytes) {
        return Failure(ListFileStep::kSize, EFBIG);
    }

    bool exists = read == ReadResult::kRead;
    if (exists) {
        if (std::optional<ListFileFailure> failure = CheckWritable(folder.Get(), name, status)) {
            return failure;
        }
    }
    // A new list gets the usual mode under the umask; a rewritten one keeps its own.
    TemporaryFile temporary(folder.Get(), name, exists ? S_IRUSR | S_IWUSR : 0666);
    if (!temporary.IsOpen()) {
        return Failure(ListFileStep::kCreateTemporary, temporary.Error());
    }
    if (exists) {
        if (status.st_uid != ::geteuid() || status.st_gid != ::getegid()) {
            // Best effort: only root may give the file back to another owner.
            [[maybe_unused]] int ignored = ::fchown(temporary.Get(), status.st_uid, status.st_gid);
        }
        if (::fchmod(temporary.Get(), status.st_mode & 07777) != 0) {
            return Failure(ListFileStep::kSetMode, errno);
        }
    }
    PieceWriter writer(temporary.Get());
    bool written =
        ForEachPiece(current, splices, [&](std::string_view piece) { return writer.Write(piece); });
    if (!written || !writer.Flush()) {
        return Failure(ListFileStep::kWrite, writer.Error());
    }
    if (::fsync(temporary.Get()) != 0) {
        return Failure(ListFileStep::kSyncTemporary, errno);
    }
    if (!temporary.Close()) {
        return Failure(ListFileStep::kCloseTemporary, errno);
    }
    if (!temporary.RenameTo(name)) {
        return Failure(ListFileStep::kRename, errno);
    }
    // The rename is durable only once the folder is on disk. Some file systems cannot sync a
    // folder at all (EINVAL); any other failure is reported although the new list is in place.
    if (::fsync(folder.Get()) != 0 && errno != EINVAL) {
        return Failure(ListFileStep::kSyncFolder, errno);
    }
    return std::nullopt;
}

}  // namespace rousebeam
