/*
 * Finds an interface's index by name, then asks the kernel for its flags through a throwaway
 * datagram socket. Only the index decides whether it is found; "up" stays false if the socket or
 * the query fails.
 */
#include "wake/NetworkInterface.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstring>
#include <string>

#include "common/FileDescriptor.h"

namespace rousebeam {

std::optional<NetworkInterface> FindNetworkInterface(std::string_view name) {
    // Names that would not fit ifr_name with their NUL are refused first.
    if (name.empty() || name.size() >= IFNAMSIZ || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string terminated(name);
    NetworkInterface found;
    found.index = ::if_nametoindex(terminated.c_str());
    if (found.index == 0) {
        return std::nullopt;
    }
    FileDescriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ifreq request{};
    std::memcpy(request.ifr_name, terminated.c_str(), terminated.size() + 1);
    if (socket.IsOpen() && ::ioctl(socket.Get(), SIOCGIFFLAGS, &request) == 0) {
        found.up = (request.ifr_flags & IFF_UP) != 0;
    }
    return found;
}

}  // namespace rousebeam
