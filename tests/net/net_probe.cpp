// Helpers for the network tests, run inside the namespaces they make:
//   net_probe listen ADDRESS PORT         accepts TCP connections until killed; "ready" on stderr
//   net_probe capture INTERFACE PORT MS   prints, as hex, each UDP payload to PORT that crosses
//                                         the interface (IPv4 or IPv6) within MS; "ready" first
#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip6.h>
#include <netinet/udp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An address containing ':' is taken as IPv6, any other as IPv4. "ready" is written only after
// bind and listen succeed, so a caller waiting for it knows connections will be taken. Each
// connection is then closed as soon as it is accepted, and the function returns only on a set-up
// failure.
int Listen(const char* address, int port) {
    sockaddr_storage local{};
    socklen_t size;
    int family;
    if (std::strchr(address, ':') != nullptr) {
        auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&local);
        ipv6->sin6_family = family = AF_INET6;
        ipv6->sin6_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET6, address, &ipv6->sin6_addr);
        size = sizeof *ipv6;
    } else {
        auto* ipv4 = reinterpret_cast<sockaddr_in*>(&local);
        ipv4->sin_family = family = AF_INET;
        ipv4->sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, address, &ipv4->sin_addr);
        size = sizeof *ipv4;
    }
    const int socket = ::socket(family, SOCK_STREAM, 0);
    const int on = 1;
    // SO_REUSEADDR lets a restarted helper bind a port that still has connections in TIME_WAIT
    // from a previous run.
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(socket, reinterpret_cast<sockaddr*>(&local), size) != 0 || listen(socket, 16) != 0) {
        std::perror("listen");
        return 1;
    }
    std::fputs("ready\n", stderr);
    for (;;) {
        const int accepted = accept(socket, nullptr, nullptr);
        if (accepted >= 0) {
            close(accepted);
        }
    }
}

// A SOCK_DGRAM packet socket hands over each frame with its link header removed, so the buffer
// starts at the IP header. ETH_P_ALL takes every protocol, and binding to the interface index
// keeps only that interface.
int Capture(const char* interfaceName, int port, int millis) {
    const int socket = ::socket(AF_PACKET, SOCK_DGRAM, htons(ETH_P_ALL));
    sockaddr_ll local{};
    local.sll_family = AF_PACKET;
    local.sll_protocol = htons(ETH_P_ALL);
    local.sll_ifindex = static_cast<int>(if_nametoindex(interfaceName));
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        std::perror("capture");
        return 1;
    }
    std::fputs("ready\n", stderr);
    // The deadline is fixed once and the remaining time is recomputed on each pass, so traffic
    // cannot stretch the capture past MS. A timeout or a poll failure returns 0.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    unsigned char packet[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        pollfd watched{socket, POLLIN, 0};
        if (left <= 0 || poll(&watched, 1, static_cast<int>(left)) != 1) {
            return 0;
        }
        const ssize_t size = recv(socket, packet, sizeof packet, 0);
        std::size_t header = 0;
        int protocol = -1;
        // The version nibble picks the header. For IPv4 the length is IHL times four, so 0x45
        // gives 20 bytes. For IPv6 the header is a fixed 40 bytes, and UDP is recognised only when
        // it is the next-header value itself.
        if (size >= static_cast<ssize_t>(sizeof(iphdr)) && (packet[0] >> 4) == 4) {
            header = (packet[0] & 0x0F) * 4u;
            protocol = reinterpret_cast<const iphdr*>(packet)->protocol;
        } else if (size >= static_cast<ssize_t>(sizeof(ip6_hdr)) && (packet[0] >> 4) == 6) {
            header = sizeof(ip6_hdr);
            protocol = reinterpret_cast<const ip6_hdr*>(packet)->ip6_nxt;
        }
        // A failed recv returns -1, matches neither branch and leaves the protocol at -1, so it is
        // skipped along with non-UDP packets and any packet too short to hold a UDP header.
        if (protocol != IPPROTO_UDP || static_cast<std::size_t>(size) < header + sizeof(udphdr)) {
            continue;
        }
        const auto* udp = reinterpret_cast<const udphdr*>(packet + header);
        if (ntohs(udp->dest) != port) {
            continue;
        }
        // The payload is written as uppercase hex pairs, one line per packet, and flushed so a
        // reader sees each line as soon as it arrives.
        std::string hex;
        for (std::size_t i = header + sizeof(udphdr); i < static_cast<std::size_t>(size); ++i) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02X", packet[i]);
            hex += pair;
        }
        std::printf("%s\n", hex.c_str());
        std::fflush(stdout);
    }
}

}  // namespace

// A wrong command or argument count prints the usage and exits with 2. atoi turns a non-numeric
// port or time into 0.
int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "listen" && argc == 4) {
        return Listen(argv[2], std::atoi(argv[3]));
    }
    if (command == "capture" && argc == 5) {
        return Capture(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    std::fputs("usage: net_probe listen ADDRESS PORT | capture INTERFACE PORT MS\n", stderr);
    return 2;
}
