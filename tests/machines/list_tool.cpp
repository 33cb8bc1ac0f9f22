// Test-only front end to the store, so that tests can watch a real process (strace) and run
// several at once.
//   list_tool write PATH SECTION KEY VALUE    one WriteEntry, then "done" on stdout
//   list_tool fill PATH PREFIX COUNT          COUNT machines PREFIX0... written one by one
#include <cstdio>
#include <cstdlib>
#include <string>

#include "machines/IniFile.h"

int main(int argc, char** argv) {
    try {
        std::string command = argc > 1 ? argv[1] : "";
        if (command == "write" && argc == 6) {
            rousebeam::IniFile(argv[2]).WriteEntry(argv[3], argv[4], argv[5]);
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
        std::fputs("usage: list_tool write PATH SECTION KEY VALUE | fill PATH PREFIX COUNT\n",
                   stderr);
        return 2;
    } catch (const rousebeam::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
