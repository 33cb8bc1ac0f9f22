/*
 * Implements the test side of sending wakes: the constructor opens a UDP socket and binds it to
 * one IPv4 address and port, and Receive waits with poll, up to a timeout, for one datagram. ToHex
 * turns the caught bytes into text for comparison, and CountOpenDescriptors lists /proc/self/fd.
 */
#include "UdpReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "wake/HexText.h"

namespace rousebeam::test_support {

UdpReceiver::UdpReceiver(const std::string& address, std::uint16_t port)
    : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    if (!socket_.IsOpen())
        throw std::system_error(errno, std::generic_category(), "socket");
    const int reuse = 1;
    ::setsockopt(socket_.Get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    // inet_pton returns 1 only for a dotted IPv4 address, so a host name such as "localhost" is
    // rejected here.
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        throw std::invalid_argument("not an IPv4 address: " + address);
    }
    if (::bind(socket_.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        throw std::system_error(errno, std::generic_category(), "bind " + address);
    }
}

std::optional<std::vector<std::uint8_t>> UdpReceiver::Receive(std::chrono::milliseconds timeout) {
    pollfd watched{socket_.Get(), POLLIN, 0};
    // poll returns 0 on timeout and -1 on any error, EINTR included; both read as no datagram.
    if (::poll(&watched, 1, static_cast<int>(timeout.count())) != 1)
        return std::nullopt;
    // 65536 bytes holds the largest possible UDP payload, so a datagram is never cut short.
    std::vector<std::uint8_t> buffer(65536);
    const ssize_t size = ::recv(socket_.Get(), buffer.data(), buffer.size(), 0);
    if (size < 0)
        return std::nullopt;
    buffer.resize(static_cast<std::size_t>(size));
    return buffer;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        AppendHexByte(text, byte);
    }
    return text;
}

int CountOpenDescriptors() {
    int count = 0;
    // The count includes the descriptor the iterator itself holds open, so only counts taken this
    // same way compare.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

}  // namespace rousebeam::test_support
