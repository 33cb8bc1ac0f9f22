// Power cuts during a save, replayed. The store's calls that change the disk (each folder made,
// the temporary created and written, syncs, renames, links, removals, owners given) are
// recorded as a save makes them, through the functions below, which the store's calls reach
// first in this test program only. The replay then forms every state that the disk may hold
// after a power cut at each point of the save under the strict POSIX model: a change to a
// folder's entries is on disk for certain only once that folder is synced, a file's bytes once
// the file is, and anything not yet synced may or may not be there, in any combination. Each
// state must read, as the store reads it, as the old list or the new one; once the save has
// returned, as the new one; and no folder a save made for a user may ever be another's.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "StoreSupport.h"
#include "TestFiles.h"
#include "machines/IniFile.h"
#include "machines/ListLocation.h"

namespace {

struct Call {
    enum Kind { kMkdir, kCreate, kWrite, kSync, kRename, kLink, kUnlink, kChown } kind;
    std::string path;  // the entry made, synced, renamed, removed or given
    std::string to;    // the new name of a rename or link
    ino_t inode = 0;   // the file's, where it is a file
    bool folder = false;
    uid_t owner = 0;  // of a folder made or given
    std::string bytes;
};

// What the recording keeps: only calls below root, while root is set.
struct Recording {
    std::string root;
    std::vector<Call> calls;
    std::set<ino_t> created;
};
Recording recording;

std::string PathOf(int descriptor) {
    char target[4096];
    std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

std::string PathAt(int folder, const char* name) {
    if (name[0] == '/') {
        return name;
    }
    return (folder == AT_FDCWD ? std::filesystem::current_path().string() : PathOf(folder)) + "/" +
           name;
}

bool Recorded(const std::string& path) {
    return !recording.root.empty() && path.starts_with(recording.root + "/");
}

// A first save syncs its folders from several threads at once.
std::mutex recordingTurn;

void Record(Call call) {
    std::lock_guard<std::mutex> turn(recordingTurn);
    recording.calls.push_back(std::move(call));
}

}  // namespace

// The store's calls go through these first.
extern "C" int mkdirat(int folder, const char* name, mode_t mode) noexcept {
    int result = static_cast<int>(::syscall(SYS_mkdirat, folder, name, mode));
    std::string path;
    if (result == 0 && Recorded(path = PathAt(folder, name))) {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        Record({Call::kMkdir, path, {}, status.st_ino, true, status.st_uid, {}});
    }
    return result;
}

extern "C" int openat(int folder, const char* name, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    int descriptor = static_cast<int>(::syscall(SYS_openat, folder, name, flags, mode));
    std::string path;
    // Every file a save creates, it creates with O_EXCL.
    if (descriptor >= 0 && (flags & O_EXCL) != 0 && Recorded(path = PathAt(folder, name))) {
        struct stat status {};
        ::fstat(descriptor, &status);
        recording.created.insert(status.st_ino);
        Record({Call::kCreate, path, {}, status.st_ino, false, status.st_uid, {}});
    }
    return descriptor;
}

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
    ssize_t written = ::syscall(SYS_write, descriptor, bytes, count);
    struct stat status {};
    if (written > 0 && !recording.root.empty() && ::fstat(descriptor, &status) == 0 &&
        recording.created.contains(status.st_ino)) {
        Record({Call::kWrite,
                PathOf(descriptor),
                {},
                status.st_ino,
                false,
                0,
                std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(written))});
    }
    return written;
}

extern "C" int fsync(int descriptor) {
    int result = static_cast<int>(::syscall(SYS_fsync, descriptor));
    std::string path;
    struct stat status {};
    if (result == 0 && Recorded(path = PathOf(descriptor)) && ::fstat(descriptor, &status) == 0) {
        Record({Call::kSync, path, {}, status.st_ino, S_ISDIR(status.st_mode), 0, {}});
    }
    return result;
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept {
    struct stat status {};
    ::fstatat(fromFolder, from, &status, AT_SYMLINK_NOFOLLOW);
    std::string fromPath = PathAt(fromFolder, from);
    std::string toPath = PathAt(toFolder, to);
    int result = static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
    if (result == 0 && Recorded(fromPath)) {
        Record({Call::kRename, fromPath, toPath, status.st_ino, S_ISDIR(status.st_mode), 0, {}});
    }
    return result;
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    return renameat2(fromFolder, from, toFolder, to, 0);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to,
                      int flags) noexcept {
    struct stat status {};
    ::fstatat(fromFolder, from, &status, AT_SYMLINK_NOFOLLOW);
    std::string toPath = PathAt(toFolder, to);
    int result = static_cast<int>(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
    if (result == 0 && Recorded(toPath)) {
        Record({Call::kLink, PathAt(fromFolder, from), toPath, status.st_ino, false, 0, {}});
    }
    return result;
}

extern "C" int unlinkat(int folder, const char* name, int flags) noexcept {
    std::string path = PathAt(folder, name);
    int result = static_cast<int>(::syscall(SYS_unlinkat, folder, name, flags));
    if (result == 0 && Recorded(path)) {
        Record({Call::kUnlink, path, {}, 0, (flags & AT_REMOVEDIR) != 0, 0, {}});
    }
    return result;
}

extern "C" int fchown(int descriptor, uid_t owner, gid_t group) noexcept {
    int result = static_cast<int>(::syscall(SYS_fchown, descriptor, owner, group));
    std::string path;
    struct stat status {};
    if (result == 0 && Recorded(path = PathOf(descriptor)) && ::fstat(descriptor, &status) == 0) {
        Record({Call::kChown, path, {}, status.st_ino, S_ISDIR(status.st_mode), status.st_uid, {}});
    }
    return result;
}

namespace rousebeam {
namespace {

using testing_files::ReadBytes;
using testing_files::TemporaryFolder;
using testing_files::WriteBytes;
namespace fs = std::filesystem;

std::string Parent(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

// The disk as a power cut leaves it: every entry below the scene by its path.
struct Disk {
    struct Entry {
        bool folder = false;
        uid_t owner = 0;
        ino_t inode = 0;
    };
    std::map<std::string, Entry> entries;
    std::map<ino_t, std::string> contents;  // the files that were there before the save
};

Disk Scan(const fs::path& root) {
    Disk disk;
    struct stat status {};
    ::lstat(root.c_str(), &status);
    disk.entries[root.string()] = {true, status.st_uid, status.st_ino};
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        ::lstat(entry.path().c_str(), &status);
        disk.entries[entry.path().string()] = {S_ISDIR(status.st_mode), status.st_uid,
                                               status.st_ino};
        if (S_ISREG(status.st_mode)) {
            disk.contents[status.st_ino] = ReadBytes(entry.path());
        }
    }
    return disk;
}

// What a folder's sync or a file's sync makes certain, and what each call waits on.
std::vector<std::string> SyncedBy(const Call& call) {
    if (call.folder) {
        return {"entries " + call.path, "owner " + call.path};
    }
    return {"bytes " + std::to_string(call.inode)};
}

std::string WaitsOn(const Call& call) {
    switch (call.kind) {
        case Call::kWrite:
            return "bytes " + std::to_string(call.inode);
        case Call::kChown:
            return call.folder ? "owner " + call.path : "bytes " + std::to_string(call.inode);
        default:
            return "entries " + Parent(call.path);
    }
}

struct Scene {
    std::string list;                     // the path the save is given
    std::optional<std::string> starting;  // read while the list is missing
    std::string oldBytes;                 // what the user saw before the save
    std::string newBytes;                 // what the save made
    std::optional<uid_t> foldersOf;       // whose every new folder must be
    std::size_t foldersMade = 0;
};

// How a state reads: as the old list, the new one, or neither (with why).
std::string ReadState(const Disk& before, const Disk& state, const std::vector<Call>& calls,
                      const std::vector<bool>& kept, const Scene& scene) {
    auto present = [&](const std::string& path) {
        for (std::string at = path; at.size() > before.entries.begin()->first.size();
             at = Parent(at)) {
            if (!state.entries.contains(at)) {
                return false;
            }
        }
        return true;
    };
    std::string bytes;
    if (present(scene.list)) {
        const ino_t inode = state.entries.at(scene.list).inode;
        if (auto old = before.contents.find(inode); old != before.contents.end()) {
            bytes = old->second;
        } else {
            // A file of the save's: its bytes are there only where every write of it is.
            bool all = true;
            for (std::size_t i = 0; i < kept.size(); ++i) {
                if (calls[i].kind == Call::kWrite && calls[i].inode == inode) {
                    all = all && kept[i];
                    bytes += calls[i].bytes;
                }
            }
            if (!all) {
                return "torn";
            }
        }
    } else {
        bytes = scene.starting ? ReadBytes(*scene.starting) : "";
    }
    if (scene.foldersOf) {
        for (const auto& [path, entry] : state.entries) {
            if (entry.folder && !before.entries.contains(path) && entry.owner != *scene.foldersOf) {
                return path + " is user " + std::to_string(entry.owner) + "'s";
            }
        }
    }
    return bytes == scene.oldBytes ? "old" : bytes == scene.newBytes ? "new" : "other bytes";
}

Disk Apply(const Disk& before, const std::vector<Call>& calls, const std::vector<bool>& kept) {
    Disk state = before;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i]) {
            continue;
        }
        const Call& call = calls[i];
        switch (call.kind) {
            case Call::kMkdir:
                state.entries[call.path] = {true, call.owner, call.inode};
                break;
            case Call::kCreate:
                state.entries[call.path] = {false, call.owner, call.inode};
                break;
            case Call::kRename:
                state.entries.erase(call.path);
                state.entries[call.to] = {call.folder, 0, call.inode};
                break;
            case Call::kLink:
                state.entries[call.to] = {false, 0, call.inode};
                break;
            case Call::kUnlink:
                state.entries.erase(call.path);
                break;
            case Call::kChown:
                if (auto entry = state.entries.find(call.path);
                    call.folder && entry != state.entries.end()) {
                    entry->second.owner = call.owner;
                }
                break;
            case Call::kWrite:
            case Call::kSync:
                break;
        }
    }
    return state;
}

struct Replayed {
    std::size_t states = 0;
    std::vector<std::string> wrong;  // "after call K: how it read"
};

// Every state at every point of the calls, the point after the last one included.
Replayed Replay(const Disk& before, const std::vector<Call>& calls, const Scene& scene) {
    Replayed replayed;
    for (std::size_t point = 0; point <= calls.size(); ++point) {
        std::set<std::string> certain;
        std::vector<std::size_t> open;
        std::vector<bool> kept(point, false);
        // Backwards, so that a call before a sync of what it waits on is certain.
        for (std::size_t i = point; i-- > 0;) {
            if (calls[i].kind == Call::kSync) {
                for (const std::string& synced : SyncedBy(calls[i])) {
                    certain.insert(synced);
                }
            } else if (certain.contains(WaitsOn(calls[i]))) {
                kept[i] = true;
            } else {
                open.push_back(i);
            }
        }
        EXPECT_LE(open.size(), 16u) << "too many calls in doubt to replay every state";
        for (std::uint32_t subset = 0; subset < (1u << open.size()); ++subset) {
            for (std::size_t bit = 0; bit < open.size(); ++bit) {
                kept[open[bit]] = ((subset >> bit) & 1) != 0;
            }
            std::string read = ReadState(before, Apply(before, calls, kept), calls, kept, scene);
            ++replayed.states;
            if (read != "new" && (read != "old" || point == calls.size())) {
                replayed.wrong.push_back("after call " + std::to_string(point) + ": " + read);
            }
        }
    }
    return replayed;
}

std::string Describe(const std::vector<Call>& calls) {
    static const char* const kNames[] = {"mkdir",  "create", "write",  "sync",
                                         "rename", "link",   "unlink", "chown"};
    std::string text;
    for (const Call& call : calls) {
        text += std::string(kNames[call.kind]) + " " + call.path +
                (call.to.empty() ? "" : " -> " + call.to) + "\n";
    }
    return text;
}

const std::string kAdministratorsList = "[Lab]\r\nMAC=001122334455\r\nSubnet=127.0.0.1\r\n";

class SaveReplayTest : public testing::Test {
protected:
    SaveReplayTest() {
        ::chmod(folder_.Path().c_str(), 0755);
        fs::create_directory(folder_.Path() / "bin");
        fs::create_directory(home_);
        WriteBytes(beside_, kAdministratorsList);
    }

    // Records the save, then replays it.
    void RecordAndReplay(IniFile store, Scene scene) {
        const Disk before = Scan(folder_.Path());
        recording = {folder_.Path().string(), {}, {}};
        store.SaveMachines({{MachineEdit::Kind::kWrite, "New", "00AABBCCDDEE", "127.0.0.1"}});
        const std::vector<Call> calls = std::move(recording.calls);
        recording = {};
        scene.newBytes = ReadBytes(scene.list);
        ASSERT_NE(scene.newBytes, scene.oldBytes);
        const Replayed replayed = Replay(before, calls, scene);
        EXPECT_EQ(replayed.wrong, std::vector<std::string>()) << Describe(calls);
        EXPECT_EQ(std::ranges::count(calls, Call::kMkdir, &Call::kind),
                  static_cast<std::ptrdiff_t>(scene.foldersMade))
            << Describe(calls);
        EXPECT_EQ(std::ranges::count(calls, Call::kCreate, &Call::kind), 2) << Describe(calls);
        RecordProperty("states", static_cast<int>(replayed.states));
    }

    MachineListFiles Own() const { return {own_, beside_, true, false}; }

    TemporaryFolder folder_;
    std::string home_ = folder_ / "home";
    std::string beside_ = folder_ / "bin/rousebeam.ini";
    std::string own_ = folder_ / "home/.local/share/rousebeam/rousebeam.ini";
};

TEST_F(SaveReplayTest, SaveIntoAnExistingList) {
    const std::string list = folder_ / "bin/list.ini";
    WriteBytes(list, kAdministratorsList);
    RecordAndReplay(TestList(list), {list, std::nullopt, kAdministratorsList, {}, std::nullopt, 0});
}

TEST_F(SaveReplayTest, FirstSaveMakingThreeFolders) {
    RecordAndReplay(IniFile(Own()), {own_, beside_, kAdministratorsList, {}, std::nullopt, 3});
}

TEST_F(SaveReplayTest, FirstSaveIntoAnExistingFolder) {
    fs::create_directories(Parent(own_));
    RecordAndReplay(IniFile(Own()), {own_, beside_, kAdministratorsList, {}, std::nullopt, 0});
}

TEST_F(SaveReplayTest, RootsFirstSaveForAUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "saving for another user needs root";
    }
    ASSERT_EQ(::chown(home_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(home_.c_str(), 0700), 0);
    RecordAndReplay(IniFile(Own()), {own_, beside_, kAdministratorsList, {}, 65534, 3});
    struct stat status {};
    ASSERT_EQ(::stat(own_.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
}

// The replay finds what the save this one replaced got wrong: folders made without syncing the
// folders they stand in, and given to the user only after they were made.
TEST_F(SaveReplayTest, ReplayFindsUnsyncedAndGivenFolders) {
    const Disk before = Scan(folder_.Path());
    const std::string local = home_ + "/.local";
    const std::string share = local + "/share";
    const std::string own = share + "/rousebeam";
    const std::string temporary = own + "/.rousebeam.ini.tmp000000";
    const std::string bytes = kAdministratorsList + "[New]\r\nMAC=00AABBCCDDEE\r\n";
    const ino_t kTemporary = 1;  // no file of the scene has it
    std::vector<Call> calls;
    for (const std::string& folder : {local, share, own}) {
        calls.push_back({Call::kMkdir, folder, {}, 0, true, 0, {}});
        calls.push_back({Call::kChown, folder, {}, 0, true, 65534, {}});
    }
    calls.push_back({Call::kCreate, temporary, {}, kTemporary, false, 65534, {}});
    calls.push_back({Call::kWrite, temporary, {}, kTemporary, false, 0, bytes});
    calls.push_back({Call::kSync, temporary, {}, kTemporary, false, 0, {}});
    calls.push_back({Call::kLink, temporary, own + "/rousebeam.ini", kTemporary, false, 0, {}});
    calls.push_back({Call::kUnlink, temporary, {}, 0, false, 0, {}});
    calls.push_back({Call::kSync, own, {}, 0, true, 0, {}});
    const Replayed replayed = Replay(
        before, calls, {own + "/rousebeam.ini", beside_, kAdministratorsList, bytes, 65534, 3});
    std::size_t lost = 0;
    std::size_t roots = 0;
    for (const std::string& wrong : replayed.wrong) {
        lost += wrong.starts_with("after call " + std::to_string(calls.size()) + ": old") ? 1 : 0;
        roots += wrong.ends_with("is user 0's") ? 1 : 0;
    }
    EXPECT_GT(lost, 0u) << "no state loses the save that reported success";
    EXPECT_GT(roots, 0u) << "no state leaves a folder of root's";
}

}  // namespace
}  // namespace rousebeam
