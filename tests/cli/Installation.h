#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace rousebeam::cli_testing {

// Whether this test process runs in a network and mount namespace of its own: loopback; a veth
// pair on which 198.51.100.2 has a link address but no host behind it, so a connect there hangs
// until given up; and a resolver that reads only a hosts file naming 127.0.0.1 "localhost" and
// "wake-target". Set up by main.
bool InOwnNetwork();

using testing_files::ReadBytes;
using testing_files::WriteBytes;

// The program, copied into a folder of its own, which is also the home it runs with: it reads
// the list beside its executable, or in a packaged build the user's own list in that home.
// /proc/self/exe sees through links.
class Installation {
public:
    Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    std::filesystem::path BesideProgram() const { return Folder() / "rousebeam.ini"; }
    // The list that the programs' own rule (LocateMachineList) gives it; its folders exist.
    std::filesystem::path ListPath() const;
    // The test's environment with HOME the folder and without XDG_DATA_HOME, so that no run
    // ever reaches the real user's list.
    std::vector<std::string> Environment() const;

    struct Result {
        int status = -1;  // exit status, or 128 + signal
        std::string out;
        std::string err;
    };
    // With mergeStreams, standard error goes where standard output goes, as in a log of both.
    Result Run(const std::vector<std::string>& arguments, bool mergeStreams = false) const;

    // Later runs are those of this user (and group), through setpriv; the folder and the
    // folders in it become theirs (not the files), so the list is still the one it reads.
    // Root only.
    void RunAsUser(unsigned uid);

private:
    testing_files::TemporaryFolder folder_{"rousebeam-wake-test"};
    std::optional<unsigned> user_;
};

}  // namespace rousebeam::cli_testing
