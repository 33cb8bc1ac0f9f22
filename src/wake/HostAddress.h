#pragma once

#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct addrinfo;

namespace rousebeam {

// Address bytes in written order.
using Ipv4Address = std::array<std::uint8_t, 4>;

// Four "."-separated decimal numbers from 0 to 255; blanks and control
// characters around each number and one trailing "." are allowed, leading
// zeros mean nothing (010 is ten). Anything else is not an address.
std::optional<Ipv4Address> ParseDottedAddress(std::string_view text);

// A host text is read in one order by the window's wake and by the command: "localhost" in any
// letter case, then the numbers each knows (the wake dotted IPv4 only), then a name for the
// resolver.
bool IsLocalhost(std::string_view hostText);

// The text as a name to hand the resolver. Throws the "Host not found" EIdSocketError for a
// text that names no host here: one with a NUL, which would cut the name short, or one the
// resolver reads as a number ("192.168.1", "0x0a.1.2.3"), since waking whatever it happens to
// spell would be wrong.
std::string HostNameToResolve(std::string_view hostText);

[[noreturn]] void RaiseHostNotFound();

struct AddrinfoDeleter {
    void operator()(addrinfo* list) const;
};

// One getaddrinfo for a datagram socket; the list is freed with the answer.
struct AddrinfoAnswer {
    int code = 0;
    int savedErrno = 0;  // as getaddrinfo left errno, which EAI_SYSTEM refers to
    std::unique_ptr<addrinfo, AddrinfoDeleter> list;
};
AddrinfoAnswer LookUp(const std::string& name, int family, int flags);

// "localhost", then the dotted form, then a name lookup for the first IPv4 address. Throws
// EIdSocketError when the lookup fails.
Ipv4Address ResolveHost(std::string_view hostText);

// The address and port as the socket calls take them.
sockaddr_in SocketAddress(const Ipv4Address& address, std::uint16_t port);

// "192.0.2.9".
std::string DottedText(const Ipv4Address& address);

}  // namespace rousebeam
