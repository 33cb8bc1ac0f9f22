/*
 * Locates the running executable through /proc/self/exe and names rousebeam.ini in that folder.
 */
#include "machines/MachineListPath.h"

#include <unistd.h>

namespace rousebeam {

std::string MachineListPath() {
    std::string executable(256, '\0');
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", executable.data(), executable.size());
        if (length <= 0) {
            throw EMachineListPathException("Unable to find the folder of the running program");
        }
        // readlink fills the buffer without a terminator and truncates silently, so a full buffer
        // may be cut short; it then doubles and reads again.
        if (static_cast<std::size_t>(length) < executable.size()) {
            executable.resize(static_cast<std::size_t>(length));
            break;
        }
        executable.resize(executable.size() * 2);
    }
    // The path up to and including the last slash: /opt/rb/rousebeam gives /opt/rb/rousebeam.ini.
    return executable.substr(0, executable.rfind('/') + 1) + "rousebeam.ini";
}

}  // namespace rousebeam
