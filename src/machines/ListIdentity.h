#pragma once

// Whom a save acts as. Root's save in another user's area (FindOthersArea) takes that user's
// file-system identity on its own thread for the whole save (ScopedFileSystemIdentity), so that
// every link, permission and owner is what it would be for that user: root can neither be led
// out of the area by the user's links nor leave anything there that the user does not own.

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rousebeam {

struct FileSystemIdentity {
    uid_t user = 0;
    gid_t group = 0;
    std::vector<gid_t> groups;  // supplementary

    bool operator==(const FileSystemIdentity&) const = default;
};

// What the system knows of a user: the primary group and every group they belong to.
struct Account {
    gid_t group = 0;
    std::vector<gid_t> groups;
};
using AccountLookup = std::function<std::optional<Account>(uid_t)>;
std::optional<Account> SystemAccount(uid_t user);
// "root", or "user 2001" for a user the system does not know.
std::string UserName(uid_t user);

// The identity that a saver (its file-system user) takes in a folder: none where it stays who it
// is (anyone but root, and root in its own folders); else the folder's owner with that user's
// groups, or, for a user the system does not know, the folder's group and no other.
std::optional<FileSystemIdentity> IdentityIn(uid_t saver, const struct stat& folder,
                                             const AccountLookup& lookUp = SystemAccount);

// The calling thread's file-system user and group: what the kernel checks permissions with and
// gives new files, and whose links the protected_symlinks rule follows.
uid_t FileSystemUser() noexcept;
gid_t FileSystemGroup() noexcept;

// Takes the identity on the calling thread only, and gives the thread its own back when it goes
// out of scope, on every way out. Error() is 0 once the identity is taken; otherwise the thread
// is already as it was.
class ScopedFileSystemIdentity {
public:
    explicit ScopedFileSystemIdentity(const FileSystemIdentity& identity);
    ScopedFileSystemIdentity(const ScopedFileSystemIdentity&) = delete;
    ScopedFileSystemIdentity& operator=(const ScopedFileSystemIdentity&) = delete;
    ~ScopedFileSystemIdentity() { Restore(); }

    int Error() const noexcept { return error_; }

private:
    void Restore() noexcept;

    uid_t user_;
    gid_t group_;
    std::vector<gid_t> groups_;
    bool changed_ = false;
    int error_ = 0;
};

}  // namespace rousebeam
