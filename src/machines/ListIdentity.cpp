#include "machines/ListIdentity.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rousebeam {
namespace {

// glibc's setgroups() changes every thread of the process (it signals each one, as POSIX
// wants of process credentials); the system call itself changes only the calling thread, which
// is all that a save on one thread of the window may change.
int SetThreadGroups(const std::vector<gid_t>& groups) {
    return ::syscall(SYS_setgroups, groups.size(), groups.data()) == 0 ? 0 : errno;
}

// The user's entry of the password database, its texts kept in buffer; null when there is none.
const struct passwd* PasswordEntry(uid_t user, struct passwd& entry, std::vector<char>& buffer) {
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    buffer.resize(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd* found = nullptr;
    while (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    return found;
}

}  // namespace

std::string UserName(uid_t user) {
    struct passwd entry;
    std::vector<char> buffer;
    const struct passwd* found = PasswordEntry(user, entry, buffer);
    return found != nullptr ? found->pw_name : "user " + std::to_string(user);
}

std::optional<Account> SystemAccount(uid_t user) {
    struct passwd entry;
    std::vector<char> buffer;
    const struct passwd* found = PasswordEntry(user, entry, buffer);
    if (found == nullptr) {
        return std::nullopt;
    }
    Account account{found->pw_gid, std::vector<gid_t>(16)};
    for (;;) {
        int count = static_cast<int>(account.groups.size());
        if (::getgrouplist(found->pw_name, found->pw_gid, account.groups.data(), &count) >= 0) {
            account.groups.resize(static_cast<std::size_t>(count));
            return account;
        }
        account.groups.resize(std::max(static_cast<std::size_t>(count), account.groups.size() * 2));
    }
}

std::optional<FileSystemIdentity> IdentityIn(uid_t saver, const struct stat& folder,
                                             const AccountLookup& lookUp) {
    if (saver != 0 || folder.st_uid == 0) {
        return std::nullopt;
    }
    if (std::optional<Account> account = lookUp(folder.st_uid)) {
        return FileSystemIdentity{folder.st_uid, account->group, std::move(account->groups)};
    }
    return FileSystemIdentity{folder.st_uid, folder.st_gid, {}};
}

// An id that no one has makes both calls change nothing and answer the current one.
uid_t FileSystemUser() noexcept {
    return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
}

gid_t FileSystemGroup() noexcept {
    return static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1)));
}

ScopedFileSystemIdentity::ScopedFileSystemIdentity(const FileSystemIdentity& identity)
    : user_(FileSystemUser()), group_(FileSystemGroup()) {
    // getgroups() is the thread's own list: the system call, unbroadcast.
    int count = ::getgroups(0, nullptr);
    if (count >= 0) {
        groups_.resize(static_cast<std::size_t>(count));
        count = ::getgroups(count, groups_.data());
    }
    if (count < 0) {
        error_ = errno;
        return;
    }
    groups_.resize(static_cast<std::size_t>(count));
    changed_ = true;
    error_ = SetThreadGroups(identity.groups);
    if (error_ == 0) {
        // Neither call reports a failure: the identity is asked for again instead. The user
        // comes last, since a user other than root loses the right to change the rest.
        ::setfsgid(identity.group);
        ::setfsuid(identity.user);
        if (FileSystemGroup() != identity.group || FileSystemUser() != identity.user) {
            error_ = EPERM;
        }
    }
    if (error_ != 0) {
        Restore();
    }
}

void ScopedFileSystemIdentity::Restore() noexcept {
    if (!changed_) {
        return;
    }
    ::setfsuid(user_);
    ::setfsgid(group_);
    SetThreadGroups(groups_);
    changed_ = false;
}

}  // namespace rousebeam
