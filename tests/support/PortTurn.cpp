#include "PortTurn.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "common/FileDescriptor.h"

namespace rousebeam::test_support {
namespace {

// The lock file of this network namespace, shared by every user's test runs: opened without
// O_CREAT when it is there, as a sticky /tmp refuses O_CREAT on another user's file.
FileDescriptor OpenTurnFile() {
    struct stat network {};
    if (::stat("/proc/self/ns/net", &network) != 0) {
        throw std::system_error(errno, std::generic_category(), "/proc/self/ns/net");
    }
    const std::string path =
        "/tmp/rousebeam-tests-port2050-net" + std::to_string(network.st_ino) + ".lock";
    for (;;) {
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.IsOpen()) {
            return file;
        }
        if (errno != ENOENT) {
            throw std::system_error(errno, std::generic_category(), path);
        }
        file.Reset(::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (file.IsOpen()) {
            return file;
        }
        if (errno != EEXIST) {
            throw std::system_error(errno, std::generic_category(), path);
        }
    }
}

}  // namespace

void TakeTurnOnPort2050() {
    [[maybe_unused]] static const FileDescriptor turn = [] {
        FileDescriptor file = OpenTurnFile();
        while (::flock(file.Get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                throw std::system_error(errno, std::generic_category(), "flock");
            }
        }
        return file;
    }();
}

}  // namespace rousebeam::test_support
