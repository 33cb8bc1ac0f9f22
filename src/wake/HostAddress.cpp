/*
 * Turns a host text into four IPv4 bytes and a socket address. ResolveHost tries "localhost", then
 * the strict dotted form parsed here, and only then the resolver through LookUp, whose addrinfo
 * list is freed along with the answer. HostNameToResolve refuses any text the resolver would read
 * as a number, so only this dotted parser decides which numeric forms count. Lookup failures
 * become socket errors, "Host not found" for names that give no IPv4 address.
 */
#include "wake/HostAddress.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "common/AsciiCase.h"
#include "wake/SocketErrors.h"

namespace rousebeam {
namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// Trimmed first, so an empty piece fails because from_chars finds no digit: "  010 " gives 10,
// while "256" fails on range and "1a" fails because parsing stops before the end.
std::optional<std::uint8_t> ParseAddressByte(std::string_view piece) {
    piece = Trimmed(piece);
    // Digits only: from_chars takes no sign, blank or base prefix into an unsigned number.
    unsigned value = 0;
    const auto [end, fault] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (fault != std::errc() || end != piece.data() + piece.size() || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

Ipv4Address LookUpHostName(std::string_view hostText) {
    const AddrinfoAnswer answer = LookUp(HostNameToResolve(hostText), AF_INET, 0);
    if (answer.code != 0)
        RaiseSocketError(SocketErrorForLookup(answer.code, answer.savedErrno));
    // The first IPv4 entry wins and the rest of the list is ignored; copying into a sockaddr_in
    // avoids reading ai_addr through another type.
    for (const addrinfo* entry = answer.list.get(); entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr)
            continue;
        sockaddr_in address{};
        std::memcpy(&address, entry->ai_addr, sizeof address);
        Ipv4Address bytes{};
        std::memcpy(bytes.data(), &address.sin_addr.s_addr, bytes.size());
        return bytes;
    }
    RaiseHostNotFound();
}

}  // namespace

// Each round takes the text up to the next dot, and the rest after it. "1.2.3.4." leaves nothing
// after the fourth round, so one trailing dot passes, while "1.2.3" fails on an empty fourth
// piece.
std::optional<Ipv4Address> ParseDottedAddress(std::string_view text) {
    Ipv4Address address{};
    for (std::size_t i = 0; i < address.size(); ++i) {
        const std::size_t dot = text.find('.');
        const std::string_view piece = text.substr(0, dot);
        text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
        const auto byte = ParseAddressByte(piece);
        if (!byte)
            return std::nullopt;
        address[i] = *byte;
    }
    if (!text.empty())
        return std::nullopt;
    return address;
}

bool IsLocalhost(std::string_view hostText) {
    return EqualsIgnoringAsciiCase(hostText, "LOCALHOST");
}

std::string HostNameToResolve(std::string_view hostText) {
    std::string name(hostText);
    // A successful AI_NUMERICHOST lookup means the resolver would take the text as an address, so
    // it is refused rather than resolved.
    if (name.find('\0') != std::string::npos || LookUp(name, AF_INET, AI_NUMERICHOST).code == 0)
        RaiseHostNotFound();
    return name;
}

void RaiseHostNotFound() {
    RaiseSocketError(SocketErrorForLookup(EAI_NONAME, 0));
}

void AddrinfoDeleter::operator()(addrinfo* list) const {
    freeaddrinfo(list);
}

AddrinfoAnswer LookUp(const std::string& name, int family, int flags) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = flags;
    addrinfo* list = nullptr;
    // errno is cleared before the call and saved right after it, so an EAI_SYSTEM code is paired
    // with this call's errno.
    errno = 0;
    AddrinfoAnswer answer;
    answer.code = getaddrinfo(name.c_str(), nullptr, &hints, &list);
    answer.savedErrno = errno;
    answer.list.reset(list);
    return answer;
}

Ipv4Address ResolveHost(std::string_view hostText) {
    if (IsLocalhost(hostText))
        return {127, 0, 0, 1};
    if (const auto dotted = ParseDottedAddress(hostText))
        return *dotted;
    return LookUpHostName(hostText);
}

sockaddr_in SocketAddress(const Ipv4Address& address, std::uint16_t port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(port);
    std::memcpy(&socketAddress.sin_addr.s_addr, address.data(), address.size());
    return socketAddress;
}

std::string DottedText(const Ipv4Address& address) {
    return std::to_string(address[0]) + '.' + std::to_string(address[1]) + '.' +
           std::to_string(address[2]) + '.' + std::to_string(address[3]);
}

}  // namespace rousebeam
