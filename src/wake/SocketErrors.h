#pragma once

#include <string>

namespace rousebeam {

// What the user sees of a failed socket call: a code and its text.
struct SocketError {
    int code;
    std::string text;
};

// Linux reports errno values and getaddrinfo codes; both are mapped to the
// codes and texts users of this tool know, falling back to the system's own
// number and text where no such code exists.
SocketError SocketErrorForErrno(int errnoValue);
SocketError SocketErrorForLookup(int getaddrinfoCode, int errnoValue);

// "Socket Error # <code>\r\n<text>".
std::string SocketErrorMessage(const SocketError& error);

// Throws EIdSocketError, or EIdNotASocket for code 10038.
[[noreturn]] void RaiseSocketError(const SocketError& error);

}  // namespace rousebeam
