// Test-only command for the namespace tests, which must run the wake inside a
// network namespace of their own:
//   wake_probe send MAC HOST             wake; prints "ok" or "<class>|<message>", then leaked fds
//   wake_probe receive ADDRESS MILLIS    prints each datagram to port 2050 as hex until the timeout
//   wake_probe send-plain HOST           sendto without SO_BROADCAST; prints "ok" or the errno
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>

#include "UdpReceiver.h"
#include "wake/MacText.h"
#include "wake/WakeDatagram.h"
#include "wake/WakeErrors.h"

namespace {

// Escapes CR and LF so that a message such as "Socket Error # 10024\r\nToo many open files."
// prints on the one line the caller reads after the class name and '|'.
std::string Escaped(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\r')
            result += "\\r";
        else if (c == '\n')
            result += "\\n";
        else
            result += c;
    }
    return result;
}

int Send(const std::string& mac, const std::string& host) {
    // Counting descriptors around the call reports any socket the wake left open, and the count is
    // printed even when the call throws.
    const int before = rousebeam::test_support::CountOpenDescriptors();
    try {
        // The MAC may come with separators, which are stripped before SendWakeDatagram sees it.
        rousebeam::SendWakeDatagram(rousebeam::RemoveMacSeparators(mac), host);
        std::cout << "ok\n";
    } catch (const rousebeam::Exception& error) {
        std::cout << error.ClassName() << '|' << Escaped(error.Message()) << '\n';
    }
    std::cout << "leaked-descriptors=" << rousebeam::test_support::CountOpenDescriptors() - before
              << '\n';
    // The exit status stays 0 on failure, since the outcome is read from the output.
    return 0;
}

int Receive(const std::string& address, int millis) {
    rousebeam::test_support::UdpReceiver receiver(address, rousebeam::kWakePort);
    // "ready" goes to stderr once the port is bound, so a caller can hold off sending until the
    // receiver exists, and endl flushes it at once.
    std::cerr << "ready" << std::endl;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (true) {
        // The remaining time is recomputed on each round, so several datagrams can be printed
        // without running past the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        if (const auto datagram = receiver.Receive(left)) {
            std::cout << rousebeam::test_support::ToHex(*datagram) << std::endl;
        }
    }
    return 0;
}

int SendPlain(const std::string& host) {
    const int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(rousebeam::kWakePort);
    // The host must be a numeric IPv4 address, since no name lookup is done here.
    inet_pton(AF_INET, host.c_str(), &destination.sin_addr);
    const char byte = 0;
    const bool sent = sendto(descriptor, &byte, 1, 0, reinterpret_cast<sockaddr*>(&destination),
                             sizeof destination) == 1;
    // strerrorname_np, a GNU extension, prints the symbolic name of errno rather than its text.
    std::cout << (sent ? "ok" : strerrorname_np(errno)) << '\n';
    close(descriptor);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Any other mode or argument count prints the usage line and exits with 2.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "send" && argc == 4)
        return Send(argv[2], argv[3]);
    if (mode == "receive" && argc == 4)
        return Receive(argv[2], std::stoi(argv[3]));
    if (mode == "send-plain" && argc == 3)
        return SendPlain(argv[2]);
    std::cerr << "usage: wake_probe send MAC HOST | receive ADDRESS MILLIS | send-plain HOST\n";
    return 2;
}
