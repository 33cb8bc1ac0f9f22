#include "machines/ListFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "common/FileDescriptor.h"
#include "machines/ListFolders.h"
#include "machines/ListIdentity.h"
#include "machines/ListLock.h"
#include "machines/ListPath.h"

namespace rousebeam {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kTemporaryAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporarySuffixLength = 6;

enum class ReadResult { kRead, kMissing, kFailed };

// Why the file is no list; 0 for a regular file small enough to be one.
int NotAList(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return S_ISDIR(status.st_mode) ? EISDIR : S_ISLNK(status.st_mode) ? ELOOP : EINVAL;
    }
    return static_cast<std::size_t>(status.st_size) > kMaxListFileBytes ? EFBIG : 0;
}

// Opens name (relative to folder, never through a link) for reading. Looks before it opens (or
// takes the look already made: seen), so that a FIFO or a device is never opened at all.
ReadResult OpenAt(int folder, const char* name, FileDescriptor& file, struct stat& status,
                  int& error, const std::optional<struct stat>& seen) {
    auto failed = [&error](int why) {
        error = why;
        return why == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    };
    if (seen) {
        status = *seen;
    } else if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return failed(errno);
    }
    if (const int notAList = NotAList(status); notAList != 0) {
        return failed(notAList);
    }
    file.Reset(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0) {
        return failed(errno);
    }
    const int notAList = NotAList(status);
    return notAList == 0 ? ReadResult::kRead : failed(notAList);
}

// Large enough that a list is read in few calls, small enough to stay in the cache and to
// come from pages the process already has: fresh pages, not the bytes, are what a large list
// costs most in a new process.
constexpr std::size_t kPieceBufferBytes = 64 * 1024;

// How many bytes at the front of held are whole lines. A lone CR ends a line only where no LF
// is held at all, and never as the last byte held, since its LF may be the next byte read.
std::size_t WholeLinesIn(std::string_view held) {
    if (const void* lf = ::memrchr(held.data(), '\n', held.size())) {
        return static_cast<std::size_t>(static_cast<const char*>(lf) - held.data()) + 1;
    }
    if (held.size() < 2) {
        return 0;
    }
    const void* cr = ::memrchr(held.data(), '\r', held.size() - 1);
    return cr == nullptr ? 0
                         : static_cast<std::size_t>(static_cast<const char*>(cr) - held.data()) + 1;
}

// The one read loop of an opened list of fileBytes bytes. In pieces (consume given), each run
// of whole lines goes to consume as it comes, through a buffer of at most kPieceBufferBytes
// that only a longer line grows; whole (whole set, or once wholeWhen says so of the first
// bytes), buffer ends up holding the file, which consume, where given, takes as one piece. 0,
// or the errno.
[[gnu::hot]] int ReadOpened(int file, std::size_t fileBytes, std::string& buffer, bool whole,
                            WholeWhen wholeWhen, const ListPieceReader* consume) {
    // Its own size and one byte more, so that the end shows in one read when nothing grew.
    const std::size_t wholeBuffer = fileBytes + 1;
    buffer.resize(whole ? wholeBuffer : std::min(wholeBuffer, kPieceBufferBytes));
    std::size_t held = 0;
    std::size_t total = 0;
    bool first = true;
    for (;;) {
        if (held == buffer.size()) {  // the file grew, or a line longer than the buffer
            buffer.resize(std::min(buffer.size() * 2, kMaxListFileBytes + 1));
        }
        ssize_t count = ::read(file, buffer.data() + held, buffer.size() - held);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            break;
        }
        if (total == 0 && !whole && wholeWhen != nullptr &&
            wholeWhen(std::string_view(buffer.data(), static_cast<std::size_t>(count)))) {
            whole = true;
            buffer.resize(std::max(buffer.size(), wholeBuffer));
        }
        held += static_cast<std::size_t>(count);
        total += static_cast<std::size_t>(count);
        if (total > kMaxListFileBytes) {
            return EFBIG;
        }
        // All the bytes the file had, and fewer than asked for: this is its end, with no
        // second read to learn it. A short read before that (some network file systems give
        // them) reads on.
        if (total == fileBytes && held < buffer.size()) {
            break;
        }
        if (whole) {
            continue;
        }
        std::size_t lines = WholeLinesIn(std::string_view(buffer.data(), held));
        if (lines == 0) {
            continue;
        }
        if (!(*consume)(ListPiece{std::string_view(buffer.data(), lines), first, fileBytes})) {
            return 0;
        }
        first = false;
        held -= lines;
        std::memmove(buffer.data(), buffer.data() + lines, held);
    }
    buffer.resize(held);
    if (consume != nullptr && (held > 0 || first)) {
        (*consume)(ListPiece{buffer, first, fileBytes});
    }
    return 0;
}

// Reads name whole (see OpenAt).
ReadResult ReadAt(int folder, const char* name, std::string& contents, struct stat& status,
                  int& error, const std::optional<struct stat>& seen = std::nullopt) {
    contents.clear();
    FileDescriptor file;
    if (ReadResult opened = OpenAt(folder, name, file, status, error, seen);
        opened != ReadResult::kRead) {
        return opened;
    }
    error = ReadOpened(file.Get(), static_cast<std::size_t>(status.st_size), contents, true,
                       nullptr, nullptr);
    if (error != 0) {
        contents.clear();
        return ReadResult::kFailed;
    }
    return ReadResult::kRead;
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

    bool WriteAll(std::string_view bytes) {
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

    int file_;
    int error_ = 0;
    std::string buffer_;
};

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
    // Puts the temporary in place; unless it replaces the list, only where no file of that name
    // is: false with EEXIST when one appeared since the save looked.
    bool PutInPlace(const std::string& listName, bool replace) {
        const char* from = name_.c_str();
        const char* to = listName.c_str();
        bool put = replace ? ::renameat(folder_, from, folder_, to) == 0
                           : ::renameat2(folder_, from, folder_, to, RENAME_NOREPLACE) == 0;
        // A file system without the flag: a second link fails just as the flag would.
        if (!put && !replace && errno == EINVAL && ::linkat(folder_, from, folder_, to, 0) == 0) {
            ::unlinkat(folder_, from, 0);
            put = true;
        }
        if (put) {
            name_.clear();
        }
        return put;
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
        return ListFileFailure{ListFileStep::kCheckWritable, EACCES};
    }
    FileDescriptor file(
        ::openat(folder, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!file.IsOpen()) {
        return ListFileFailure{ListFileStep::kCheckWritable, errno};
    }
    return std::nullopt;
}

// The list's group and mode, and its owner where the saver may set it (root). Without the
// group its members could no longer write the list, so a group that cannot be kept fails the
// save, unless it grants nothing beyond what others get anyway.
std::optional<ListFileFailure> GiveListsOwnersAndMode(int file, const struct stat& list) {
    if ((list.st_uid != FileSystemUser() || list.st_gid != FileSystemGroup()) &&
        !GiveListOwners(file, list.st_uid, list.st_gid)) {
        mode_t groupBits = (list.st_mode >> 3) & 07;
        mode_t otherBits = list.st_mode & 07;
        if (groupBits != otherBits) {
            return ListFileFailure{ListFileStep::kSetMode, errno};
        }
    }
    if (::fchmod(file, list.st_mode & 07777) != 0) {
        return ListFileFailure{ListFileStep::kSetMode, errno};
    }
    return std::nullopt;
}

}  // namespace

ListFileBytes ReadListFileBytes(const std::string& path) {
    ListFileBytes result;
    int error = 0;
    std::optional<ListPathEnd> location = FollowListPath(path, error);
    struct stat status;
    if (!location || ReadAt(location->folder.Get(), location->name.c_str(), result.bytes, status,
                            error, location->fileStatus) != ReadResult::kRead) {
        result.bytes.clear();
        result.error = error != 0 ? error : EIO;
    }
    return result;
}

[[gnu::hot]] bool ReadListFileInPieces(const std::string& path, const ListPieceReader& consume,
                                       int* error, WholeWhen wholeWhen) {
    int failure = 0;
    std::optional<ListPathEnd> location = FollowListPath(path, failure);
    FileDescriptor file;
    struct stat status;
    if (location && OpenAt(location->folder.Get(), location->name.c_str(), file, status, failure,
                           location->fileStatus) == ReadResult::kRead) {
        std::string buffer;
        failure = ReadOpened(file.Get(), static_cast<std::size_t>(status.st_size), buffer, false,
                             wholeWhen, &consume);
        if (failure == 0) {
            return true;
        }
    }
    if (error != nullptr) {
        *error = failure != 0 ? failure : EIO;
    }
    return false;
}

namespace {

// Whether a read's error means there is no list to read (missing, not the reader's to read, not
// a regular file, too large), as the window shows it, rather than a list that failed.
bool MeansNoList(int error) {
    constexpr int kNoList[] = {ENOENT, ENOTDIR, EACCES, EPERM, ELOOP, EISDIR, EINVAL, EFBIG};
    return std::ranges::find(kNoList, error) != std::end(kNoList);
}

// The list a first save starts from, read once: before the save makes any folder, or else under
// the lock, when the list turns out to be missing.
class StartingList {
public:
    explicit StartingList(const std::string& path) : path_(path) {}

    const ListFileBytes& Bytes() {
        if (!bytes_) {
            bytes_ = path_.empty() ? ListFileBytes{{}, ENOENT} : ReadListFileBytes(path_);
        }
        return *bytes_;
    }
    // Only a list that is not there counts as none; one that fails while it is read would
    // otherwise start this list without its machines, for good.
    int Failure() {
        const int error = Bytes().error;
        return error != 0 && !MeansNoList(error) ? error : 0;
    }

private:
    const std::string& path_;
    std::optional<ListFileBytes> bytes_;
};

// The new list in the temporary, with the old list's owners and mode where there is one,
// synced and closed.
std::optional<ListFileFailure> FillTemporary(TemporaryFile& temporary, std::string_view current,
                                             const Splices& splices, const struct stat* list) {
    if (!temporary.IsOpen()) {
        return ListFileFailure{ListFileStep::kCreateTemporary, temporary.Error()};
    }
    if (list != nullptr) {
        if (std::optional<ListFileFailure> notGiven =
                GiveListsOwnersAndMode(temporary.Get(), *list)) {
            return notGiven;
        }
    }
    PieceWriter writer(temporary.Get());
    const bool written =
        ForEachPiece(current, splices, [&](std::string_view piece) { return writer.Write(piece); });
    if (!written || !writer.Flush()) {
        return ListFileFailure{ListFileStep::kWrite, writer.Error()};
    }
    if (::fsync(temporary.Get()) != 0) {
        return ListFileFailure{ListFileStep::kSyncTemporary, errno};
    }
    if (!temporary.Close()) {
        return ListFileFailure{ListFileStep::kCloseTemporary, errno};
    }
    return std::nullopt;
}

// One save under the lock (or without one, see ListLock::Holds): lockAgain when a list that
// was missing appeared meanwhile and the lock must now be taken on it.
std::optional<ListFileFailure> SaveUnder(const ListLock& lock, int folder, const std::string& name,
                                         const ListFileChange& change, StartingList& startingList,
                                         MadeFolders& made, Clock::time_point deadline,
                                         bool& lockAgain) {
    // A list that was missing and appears before the new one is in place (a backup restored,
    // an editor that saves by renaming) is read and changed in its turn, never replaced.
    for (;;) {
        std::string current;
        struct stat status;
        int error = 0;
        ReadResult read = ReadAt(folder, name.c_str(), current, status, error);
        if (read == ReadResult::kFailed) {
            return ListFileFailure{ListFileStep::kRead, error};
        }
        if (read == ReadResult::kMissing) {
            if (int starting = startingList.Failure(); starting != 0) {
                return ListFileFailure{ListFileStep::kRead, starting};
            }
            current = startingList.Bytes().bytes;
        }
        Splices splices = change(current);
        if (splices.empty()) {
            return std::nullopt;
        }
        // A list that would be too large to read back must not replace a readable one.
        if (SplicedSize(current, splices) > kMaxListFileBytes) {
            return ListFileFailure{ListFileStep::kSize, EFBIG};
        }

        const bool exists = read == ReadResult::kRead;
        if (std::optional<ListFileFailure> notWritable =
                exists ? CheckWritable(folder, name, status) : std::nullopt) {
            return notWritable;
        }
        // A new list gets the usual mode under the umask; a rewritten one keeps its own.
        TemporaryFile temporary(folder, name, exists ? S_IRUSR | S_IWUSR : 0666);
        if (std::optional<ListFileFailure> notWritten =
                FillTemporary(temporary, current, splices, exists ? &status : nullptr)) {
            return notWritten;
        }
        // The folders the save made are on disk before the list is in them; synced only now,
        // after the temporary, a journal commits them with it.
        if (int unsynced = made.Sync(); unsynced != 0) {
            return ListFileFailure{ListFileStep::kMakeFolder, unsynced};
        }
        if (!temporary.PutInPlace(name, exists)) {
            if (errno == EEXIST && Clock::now() < deadline) {
                if (!lock.Holds()) {
                    lockAgain = true;
                    return std::nullopt;
                }
                continue;
            }
            return ListFileFailure{ListFileStep::kRename, errno};
        }
        made.Keep();
        // The rename is durable only once the folder is on disk. Should that sync fail, the new
        // list is still what every reader sees from now on: reporting a failure would say the
        // file is as it was when it is not, and the save is already as done as it can be.
        ::fsync(folder);
        return std::nullopt;
    }
}

// A failure for want of rights in a folder of another user names the folder and its owner.
std::optional<ListFileFailure> NamingOthersFolder(int folder,
                                                  std::optional<ListFileFailure> failure) {
    struct stat status;
    if (failure && (failure->error == EACCES || failure->error == EPERM) &&
        failure->folder.empty() && ::fstat(folder, &status) == 0 &&
        status.st_uid != FileSystemUser()) {
        failure->folder = FolderPath(folder);
        failure->folderOwner = status.st_uid;
    }
    return failure;
}

// The save itself, as whoever the caller made the thread.
std::optional<ListFileFailure> RewriteAs(const std::string& path, const ListFileChange& change,
                                         const GiveUpWaiting& giveUp, const NewList& newList,
                                         Clock::time_point deadline) {
    StartingList startingList(newList.startingList);
    MadeFolders made;
    int error = 0;
    if (newList.createsFolders && !FollowListPathToItsFolder(path, error)) {
        // What the first save starts from is read before any folder is made for it.
        if (int starting = startingList.Failure(); starting != 0) {
            return ListFileFailure{ListFileStep::kRead, starting};
        }
        if (std::optional<ListFileFailure> failure = MakeListFolders(path, made)) {
            return failure;
        }
    }
    // Declared before the lock, which is released (at the latest) while its folder is open.
    std::optional<ListPathEnd> location;
    ListLock lock;
    for (;;) {
        // The lock lives beside the file the path leads to, which is known only once the links
        // are followed; so the path is followed again under the lock, and a save that finds it
        // leads elsewhere now (a link swapped in while it waited) starts over there.
        for (;;) {
            lock.Release();
            location = FollowListPathToItsFolder(path, error);
            if (!location) {
                return ListFileFailure{ListFileStep::kResolve, error};
            }
            if (std::optional<ListFileFailure> failure =
                    lock.Take(location->folder.Get(), location->name, deadline, giveUp)) {
                return NamingOthersFolder(location->folder.Get(), std::move(failure));
            }
            std::optional<ListPathEnd> again = FollowListPathToItsFolder(path, error);
            if (!again) {
                return ListFileFailure{ListFileStep::kResolve, error};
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
            return NamingOthersFolder(location->folder.Get(),
                                      ListFileFailure{ListFileStep::kResolve, errno});
        }
        if (lock.Holds()) {
            RemoveLeftoverTemporaries(folder.Get(), name);
        }
        bool lockAgain = false;
        std::optional<ListFileFailure> failure =
            SaveUnder(lock, folder.Get(), name, change, startingList, made, deadline, lockAgain);
        if (!lockAgain) {
            return NamingOthersFolder(folder.Get(), std::move(failure));
        }
    }
}

}  // namespace

std::optional<ListFileFailure> RewriteListFile(const std::string& path,
                                               const ListFileChange& change,
                                               const GiveUpWaiting& giveUp, const NewList& newList,
                                               Clock::duration wait) {
    const Clock::time_point deadline = Clock::now() + wait;
    // Root in another user's area is that user for the whole save, from before it makes a
    // folder until after it has removed what a failed save made.
    std::optional<ScopedFileSystemIdentity> identity;
    if (FileSystemUser() == 0) {
        if (std::optional<OthersArea> area = FindOthersArea(path)) {
            const FileSystemIdentity user = *IdentityIn(0, area->status);
            GiveBackWhatRootLeft(*area, user.user, user.group, newList.createsFolders);
            identity.emplace(user);
            if (identity->Error() != 0) {
                return ListFileFailure{ListFileStep::kResolve, identity->Error()};
            }
        }
    }
    return RewriteAs(path, change, giveUp, newList, deadline);
}

}  // namespace rousebeam
