// A list that is there but cannot be read fails every mode with its path and the reason, and a
// missing list is told apart from it. The list is read once, however many names are given.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Installation.h"
#include "TableRows.h"
#include "UdpReceiver.h"

namespace rousebeam {
namespace {

using namespace std::chrono_literals;
using cli_testing::Installation;
using cli_testing::WriteBytes;
namespace fs = std::filesystem;

constexpr char kOneMachine[] = "[Lab]\nMAC=00-11-22-33-44-55\nSubnet=127.0.0.1\n";

struct BrokenList {
    const char* name;
    // Makes the list at the installation's path unreadable; a text when it cannot here.
    std::function<std::string(Installation&)> make;
    std::string reason;
};

const BrokenList kBrokenLists[] = {
    {"Folder",
     [](Installation& installation) {
         fs::create_directory(installation.ListPath());
         return std::string();
     },
     "is a folder, not a list"},
    {"Fifo",
     [](Installation& installation) {
         return ::mkfifo(installation.ListPath().c_str(), 0600) == 0 ? "" : "mkfifo failed";
     },
     "is not a regular file (a FIFO, device or socket is never opened)"},
    {"Device",
     [](Installation& installation) {
         fs::create_symlink("/dev/zero", installation.ListPath());
         return std::string();
     },
     "is not a regular file (a FIFO, device or socket is never opened)"},
    {"TooLarge",
     [](Installation& installation) {
         WriteBytes(installation.ListPath(), kOneMachine);
         fs::resize_file(installation.ListPath(), (std::uintmax_t{64} << 20) + 1);
         return std::string();
     },
     "is larger than 64 MiB, too large for a list"},
    {"Utf16OfAnOddLength",
     [](Installation& installation) {
         WriteBytes(installation.ListPath(), std::string("\xFF\xFE[\0L\0]\0x", 9));
         return std::string();
     },
     "is UTF-16 with an odd number of bytes and cannot be decoded"},
    {"OtherUsersLinkInAStickyFolder",
     [](Installation& installation) {
         if (::geteuid() != 0) {
             return "needs root to give a link to another user";
         }
         const fs::path folder = installation.ListPath().parent_path();
         WriteBytes(folder / "real.ini", kOneMachine);
         fs::create_symlink(folder / "real.ini", installation.ListPath());
         return ::chmod(folder.c_str(), 01777) == 0 &&
                        ::lchown(installation.ListPath().c_str(), 65534, 65534) == 0
                    ? ""
                    : "chmod or lchown failed";
     },
     "Permission denied"},
    {"NoReadPermission",
     [](Installation& installation) {
         WriteBytes(installation.ListPath(), kOneMachine);
         // Root reads any file: the program runs as a user who may change the folder but not
         // read the list in it.
         if (::geteuid() == 0) {
             installation.RunAsUser(65534);
         }
         return ::chmod(installation.ListPath().c_str(), 0) == 0 ? "" : "chmod failed";
     },
     "Permission denied"},
};

const std::vector<std::string> kModes[] = {{"Lab"}, {"--all"}, {"--list"}};

class UnreadableListTest
    : public ::testing::TestWithParam<std::tuple<BrokenList, std::vector<std::string>>> {};

TEST_P(UnreadableListTest, FailsWithThePathAndTheReason) {
    const auto& [broken, arguments] = GetParam();
    Installation installation;
    if (const std::string cannot = broken.make(installation); !cannot.empty()) {
        GTEST_SKIP() << cannot;
    }
    test_support::UdpReceiver receiver("127.0.0.1", 2050);
    const Installation::Result result = installation.Run(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "rousebeam-wake: " + installation.ListPath().string() + ": " + broken.reason + "\n");
    EXPECT_FALSE(receiver.Receive(50ms).has_value());
}

INSTANTIATE_TEST_SUITE_P(Lists, UnreadableListTest,
                         ::testing::Combine(::testing::ValuesIn(kBrokenLists),
                                            ::testing::ValuesIn(kModes)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             for (const std::string& argument : std::get<1>(info.param)) {
                                 name += '_';
                                 for (char c : argument) {
                                     if (std::isalnum(static_cast<unsigned char>(c))) {
                                         name += c;
                                     }
                                 }
                             }
                             return name;
                         });

struct ReadOnceCase {
    const char* name;
    std::string bytes;
};

class ReadOnceTest : public testing::TestWithParam<ReadOnceCase> {};

// Counted from the system calls: the list file is opened once for all the names, also when it
// is UTF-16 and read whole.
TEST_P(ReadOnceTest, ManyNamesOneRead) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace is not installed";
    }
    Installation installation;
    WriteBytes(installation.ListPath(), GetParam().bytes);
    test_support::UdpReceiver receiver("127.0.0.1", 2050);
    const fs::path trace = installation.Folder().string() + ".trace";
    const std::string command = "env -u XDG_DATA_HOME HOME='" + installation.Folder().string() +
                                "' strace -f -qq -e trace=open,openat -o '" + trace.string() +
                                "' '" + (installation.Folder() / "rousebeam-wake").string() +
                                "' -q Lab lab LAB Lap >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1) << "Lap is not saved";
    const std::string calls = cli_testing::ReadBytes(trace);
    fs::remove(trace);
    if (calls.empty()) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    std::size_t opens = 0;
    for (std::size_t at = calls.find("\"rousebeam.ini\""); at != std::string::npos;
         at = calls.find("\"rousebeam.ini\"", at + 1)) {
        ++opens;
    }
    EXPECT_EQ(opens, 1u) << calls;
    int received = 0;
    while (receiver.Receive(50ms)) {
        ++received;
    }
    EXPECT_EQ(received, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ReadOnceTest,
    testing::Values(ReadOnceCase{"Utf8", kOneMachine},
                    ReadOnceCase{
                        "Utf16",
                        testing_files::Utf16File(
                            u"[Lab]\r\nMAC=00-11-22-33-44-55\r\nSubnet=127.0.0.1\r\n", true)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rousebeam
