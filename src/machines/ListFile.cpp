#include "machines/ListFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "common/FileDescriptor.h"

namespace rousebeam {
namespace {

enum class ReadResult { kRead, kMissing, kFailed };

bool IsUsableList(const struct stat& status) {
    return S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= kMaxListFileBytes;
}

// Reads name (relative to folder) whole. Looks before it opens, so that a FIFO or a device is
// never opened at all.
ReadResult ReadAt(int folder, const char* name, std::string& contents, struct stat& status) {
    contents.clear();
    if (::fstatat(folder, name, &status, 0) != 0) {
        return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    }
    if (!IsUsableList(status)) {
        return ReadResult::kFailed;
    }
    FileDescriptor file(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) {
        return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    }
    if (::fstat(file.Get(), &status) != 0 || !IsUsableList(status)) {
        return ReadResult::kFailed;
    }
    // One byte more than the size, so that the end shows in one pass when nothing grew.
    contents.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == contents.size()) {
            if (used > kMaxListFileBytes) {
                contents.clear();
                return ReadResult::kFailed;
            }
            contents.resize(std::min(used * 2, kMaxListFileBytes + 1));
        }
        ssize_t count = ::read(file.Get(), contents.data() + used, contents.size() - used);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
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
        return ReadResult::kFailed;
    }
    contents.resize(used);
    return ReadResult::kRead;
}

// Follows symbolic links to the file they name, so that a write replaces the target and keeps
// the link. A dangling link resolves to where its target would be.
std::optional<std::string> ResolveLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        if (target.front() == '/') {
            path = std::move(target);
        } else {
            std::size_t slash = path.rfind('/');
            path = slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
        }
    }
    return std::nullopt;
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
        return Flush() && WriteAll(file_, piece);
    }

    bool Flush() {
        bool written = WriteAll(file_, buffer_);
        buffer_.clear();
        return written;
    }

private:
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    static bool WriteAll(int file, std::string_view bytes);

    int file_;
    std::string buffer_;
};

bool PieceWriter::WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(file, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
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
            unsigned char random[6];
            if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
                return;
            }
            std::string name = "." + listName + ".tmp";
            for (unsigned char byte : random) {
                name += "abcdefghijklmnopqrstuvwxyz0123456789"[byte % 36];
            }
            int descriptor = ::openat(folder, name.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            if (descriptor >= 0) {
                file_.Reset(descriptor);
                name_ = std::move(name);
                return;
            }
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
    std::string name_;
    FileDescriptor file_;
};

// Holds what a user who marked the list read-only expects: no write bit at all means
// read-only, also for root, and the file must open for writing as it stands (this also
// catches immutable and append-only files and read-only mounts).
bool MayReplace(int folder, const std::string& name, const struct stat& status) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return false;
    }
    FileDescriptor file(
        ::openat(folder, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    return file.IsOpen();
}

}  // namespace

std::string ReadListFile(const std::string& path) {
    std::string contents;
    struct stat status;
    if (ReadAt(AT_FDCWD, path.c_str(), contents, status) != ReadResult::kRead) {
        contents.clear();
    }
    return contents;
}

bool RewriteListFile(const std::string& path, const ListFileChange& change) {
    std::optional<std::string> target = ResolveLinks(path);
    if (!target) {
        return false;
    }
    std::size_t slash = target->rfind('/');
    std::string folderPath = slash == std::string::npos ? std::string(".")
                             : slash == 0               ? std::string("/")
                                                        : target->substr(0, slash);
    std::string name = slash == std::string::npos ? *target : target->substr(slash + 1);
    if (name.empty()) {
        return false;
    }

    FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) {
        return false;
    }
    // Two windows saving at once must not lose each other's machines. The folder is locked, not
    // the list, because the rename swaps the list's inode. Where the file system has no flock
    // the write goes on unlocked, as it did before locking existed.
    while (::flock(folder.Get(), LOCK_EX) != 0 && errno == EINTR) {
    }

    std::string current;
    struct stat status;
    ReadResult read = ReadAt(folder.Get(), name.c_str(), current, status);
    if (read == ReadResult::kFailed) {
        return false;
    }
    Splices splices = change(current);
    if (splices.empty()) {
        return true;
    }
    // A list that would be too large to read back must not replace a readable one.
    if (SplicedSize(current, splices) > kMaxListFileBytes) {
        return false;
    }

    bool exists = read == ReadResult::kRead;
    if (exists && !MayReplace(folder.Get(), name, status)) {
        return false;
    }
    // A new list gets the usual mode under the umask; a rewritten one keeps its own.
    TemporaryFile temporary(folder.Get(), name, exists ? S_IRUSR | S_IWUSR : 0666);
    if (!temporary.IsOpen()) {
        return false;
    }
    if (exists) {
        if (status.st_uid != ::geteuid() || status.st_gid != ::getegid()) {
            // Best effort: only root may give the file back to another owner.
            [[maybe_unused]] int ignored = ::fchown(temporary.Get(), status.st_uid, status.st_gid);
        }
        if (::fchmod(temporary.Get(), status.st_mode & 07777) != 0) {
            return false;
        }
    }
    PieceWriter writer(temporary.Get());
    bool written =
        ForEachPiece(current, splices, [&](std::string_view piece) { return writer.Write(piece); });
    if (!written || !writer.Flush() || ::fsync(temporary.Get()) != 0 || !temporary.Close()) {
        return false;
    }
    if (!temporary.RenameTo(name)) {
        return false;
    }
    // The rename is durable only once the folder is on disk. Some file systems cannot sync a
    // folder at all (EINVAL); any other failure is reported although the new list is in place.
    if (::fsync(folder.Get()) != 0 && errno != EINVAL) {
        return false;
    }
    return true;
}

}  // namespace rousebeam
