// Test-only front end to the store, so that tests can watch a real process (strace) and run
// several at once.
//   list_tool write PATH SECTION KEY VALUE    one WriteEntry, then "done" on stdout
//   list_tool fill PATH PREFIX COUNT          COUNT machines PREFIX0... written one by one
//   list_tool write-own SECTION KEY VALUE     one WriteEntry to the list that the running
//                                             program's own rule locates, then "done"
//   list_tool hold PATH                       takes the save's lock, says "locked", holds it
//                                             until stdin ends, then lets it go unchanged
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "machines/IniFile.h"
#include "machines/ListFile.h"
#include "machines/MachineListPath.h"

int main(int argc, char** argv) {
    try {
        std::string command = argc > 1 ? argv[1] : "";
        if (command == "write" && argc == 6) {
            rousebeam::IniFile(argv[2]).WriteEntry(argv[3], argv[4], argv[5]);
            std::fputs("done\n", stdout);
            std::fflush(stdout);
            return 0;
        }
        if (command == "write-own" && argc == 5) {
            rousebeam::IniFile(rousebeam::LocateMachineList())
                .WriteEntry(argv[2], argv[3], argv[4]);
            std::fputs("done\n", stdout);
            std::fflush(stdout);
            return 0;
        }
        if (command == "fill" && argc == 5) {
            int count = std::atoi(argv[4]);
            for (int i = 0; i < count; ++i) {
                std::string name = argv[3] + std::to_string(i);
                rousebeam::IniFile file(argv[2]);
                file.WriteEntry(name, "MAC", "MAC of " + name);
                file.WriteEntry(name, "Subnet", "Subnet of " + name);
            }
            return 0;
        }
        if (command == "hold" && argc == 3) {
            std::optional<rousebeam::ListFileFailure> failure =
                rousebeam::RewriteListFile(argv[2], [](std::string_view) {
                    std::fputs("locked\n", stdout);
                    std::fflush(stdout);
                    char buffer[256];
                    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
                    }
                    return rousebeam::Splices{};
                });
            if (failure) {
                std::fprintf(stderr, "hold failed at %s: errno %d\n",
                             rousebeam::ListFileStepName(failure->step), failure->error);
                return 1;
            }
            return 0;
        }
        std::fputs(
            "usage: list_tool write PATH SECTION KEY VALUE | write-own SECTION KEY VALUE | "
            "fill PATH PREFIX COUNT | hold PATH\n",
            stderr);
        return 2;
    } catch (const rousebeam::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
