// Reverse names, in a network and mount namespace of the test's own: names come from a hosts
// file, and every other lookup goes to a name server on loopback that reads and never answers,
// so nothing leaves the machine and a lookup that hangs is made to order.
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/FileDescriptor.h"
#include "net/ReverseNames.h"

namespace rousebeam::net {
namespace {

std::string isolationFailure = "not tried";

void BindOver(const std::filesystem::path& folder, const char* name, const std::string& text,
              const char* target) {
    std::ofstream(folder / name) << text;
    if (::mount((folder / name).c_str(), target, nullptr, MS_BIND, nullptr) != 0) {
        throw std::runtime_error(std::string("bind mount over ") + target);
    }
}

// The namespaces, the resolver's files and loopback up; a reason when that cannot be done.
std::string Isolate() {
    if (::geteuid() != 0) {
        return "needs root for its namespaces";
    }
    if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("namespaces: ") + std::strerror(errno);
    }
    FileDescriptor control(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    loopback.ifr_flags = IFF_UP;
    if (::ioctl(control.Get(), SIOCSIFFLAGS, &loopback) != 0) {
        return "bringing up loopback";
    }
    char folderTemplate[] = "/tmp/reverse-names-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(folderTemplate);
    try {
        BindOver(folder, "nsswitch.conf", "hosts: files dns\n", "/etc/nsswitch.conf");
        BindOver(folder, "hosts", "10.9.0.5 alpha.test\n10.9.0.7 beta.test\n", "/etc/hosts");
        BindOver(folder, "resolv.conf", "nameserver 127.0.0.1\noptions timeout:5 attempts:2\n",
                 "/etc/resolv.conf");
    } catch (const std::exception& failure) {
        return failure.what();
    }
    // The mounts hold the files; the folder need not outlive the set-up.
    std::filesystem::remove_all(folder);
    return "";
}

// A name server that takes every question and answers none.
FileDescriptor SilentNameServer() {
    FileDescriptor server(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(server.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return server;
}

InetAddress Ipv4(const char* text) {
    InetAddress address;
    address.family = AF_INET;
    ::inet_pton(AF_INET, text, address.bytes.data());
    return address;
}

std::vector<InetAddress> Addresses(int count) {
    std::vector<InetAddress> addresses;
    for (int i = 1; i <= count; ++i) {
        addresses.push_back(Ipv4(("10.9.0." + std::to_string(i)).c_str()));
    }
    return addresses;
}

class ReverseNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!isolationFailure.empty()) {
            GTEST_SKIP() << isolationFailure;
        }
    }
};

TEST_F(ReverseNamesTest, NamesWhatTheResolverKnowsAndLeavesTheRestEmpty) {
    const FileDescriptor server = SilentNameServer();
    const std::vector<std::string> names =
        ReverseNames(Addresses(8), Clock::now() + std::chrono::milliseconds(500));
    const std::vector<std::string> expected{"", "", "", "", "alpha.test", "", "beta.test", ""};
    EXPECT_EQ(names, expected);
}

TEST_F(ReverseNamesTest, ReturnsWhenStoppedThoughTheResolverHangs) {
    const FileDescriptor server = SilentNameServer();
    std::stop_source stop;
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop.request_stop();
    });
    // No deadline: only the stop can end the wait before the resolver gives up.
    const std::vector<std::string> names =
        ReverseNames(Addresses(4), Clock::time_point::max(), stop.get_token());
    EXPECT_EQ(names, std::vector<std::string>(4));
    EXPECT_TRUE(stop.stop_requested());
}

TEST_F(ReverseNamesTest, ManyAddressesShareAFewThreads) {
    const FileDescriptor server = SilentNameServer();
    const auto threads = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator());
    };
    const auto before = threads();
    std::stop_source stop;
    std::jthread counter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Less this counting thread.
        EXPECT_LE(threads() - before - 1, 16);
        stop.request_stop();
    });
    ReverseNames(Addresses(200), Clock::time_point::max(), stop.get_token());
}

}  // namespace
}  // namespace rousebeam::net

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no namespaces.
    if (!::testing::GTEST_FLAG(list_tests)) {
        rousebeam::net::isolationFailure = rousebeam::net::Isolate();
    }
    return RUN_ALL_TESTS();
}
