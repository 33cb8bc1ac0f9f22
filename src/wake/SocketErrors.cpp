/*
 * Maps errno values and getaddrinfo codes to the numbered texts users see, and throws them. Errno
 * values in the table get fixed codes and texts; any other keeps its own number with the system's
 * text. RaiseSocketError builds the two-line "Socket Error #" message and picks the exception
 * class by code.
 */
#include "wake/SocketErrors.h"

#include <netdb.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

// Kept as a constant because RaiseSocketError tests for it to throw the derived EIdNotASocket.
constexpr int kNotASocket = 10038;

struct ErrnoRow {
    int errnoValue;
    int code;
    const char* text;
};

// Searched by errno value, first match winning; on Linux EWOULDBLOCK equals EAGAIN, so either name
// finds code 10035.
constexpr ErrnoRow kErrnoTable[] = {
    {EINTR, 10004, "Interrupted system call."},
    {EBADF, 10009, "Bad file number."},
    {EACCES, 10013, "Access denied."},
    {EFAULT, 10014, "Buffer fault."},
    {EINVAL, 10022, "Invalid argument."},
    {EMFILE, 10024, "Too many open files."},
    {EWOULDBLOCK, 10035, "Operation would block."},
    {EINPROGRESS, 10036, "Operation now in progress."},
    {EALREADY, 10037, "Operation already in progress."},
    {ENOTSOCK, kNotASocket, "Socket operation on non-socket."},
    {EDESTADDRREQ, 10039, "Destination address required."},
    {EMSGSIZE, 10040, "Message too long."},
    {EPROTOTYPE, 10041, "Protocol wrong type for socket."},
    {ENOPROTOOPT, 10042, "Bad protocol option."},
    {EPROTONOSUPPORT, 10043, "Protocol not supported."},
    {ESOCKTNOSUPPORT, 10044, "Socket type not supported."},
    {EOPNOTSUPP, 10045, "Operation not supported on socket."},
    {EPFNOSUPPORT, 10046, "Protocol family not supported."},
    {EAFNOSUPPORT, 10047, "Address family not supported by protocol family."},
    {EADDRINUSE, 10048, "Address already in use."},
    {EADDRNOTAVAIL, 10049, "Cannot assign requested address."},
    {ENETDOWN, 10050, "Network is down."},
    {ENETUNREACH, 10051, "Network is unreachable."},
    {ENETRESET, 10052, "Net dropped connection or reset."},
    {ECONNABORTED, 10053, "Software caused connection abort."},
    {ECONNRESET, 10054, "Connection reset by peer."},
    {ENOBUFS, 10055, "No buffer space available."},
    {EISCONN, 10056, "Socket is already connected."},
    {ENOTCONN, 10057, "Socket is not connected."},
    {ESHUTDOWN, 10058, "Cannot send or receive after socket is closed."},
    {ETOOMANYREFS, 10059, "Too many references, cannot splice."},
    {ETIMEDOUT, 10060, "Connection timed out."},
    {ECONNREFUSED, 10061, "Connection refused."},
    {ELOOP, 10062, "Too many levels of symbolic links."},
    {ENAMETOOLONG, 10063, "File name too long."},
    {EHOSTDOWN, 10064, "Host is down."},
    {EHOSTUNREACH, 10065, "No route to host."},
    {ENOTEMPTY, 10066, "Directory not empty"},
};

constexpr int kHostNotFound = 11001;

}  // namespace

SocketError SocketErrorForErrno(int errnoValue) {
    const auto row = std::ranges::find(kErrnoTable, errnoValue, &ErrnoRow::errnoValue);
    if (row != std::end(kErrnoTable))
        return {row->code, row->text};
    // An errno not in the table, ENOSPC for one, keeps its own number and strerror's text.
    return {errnoValue, std::strerror(errnoValue)};
}

SocketError SocketErrorForLookup(int getaddrinfoCode, int errnoValue) {
    // EAI_NONAME becomes 11001; EAI_SYSTEM defers to the errno saved with the lookup; any other
    // code keeps its number with gai_strerror's text.
    if (getaddrinfoCode == EAI_NONAME)
        return {kHostNotFound, "Host not found."};
    if (getaddrinfoCode == EAI_SYSTEM)
        return SocketErrorForErrno(errnoValue);
    return {getaddrinfoCode, gai_strerror(getaddrinfoCode)};
}

std::string SocketErrorMessage(const SocketError& error) {
    // For a missing host: "Socket Error # 11001\r\nHost not found."
    return "Socket Error # " + std::to_string(error.code) + "\r\n" + error.text;
}

void RaiseSocketError(const SocketError& error) {
    if (error.code == kNotASocket)
        throw EIdNotASocket(error.code, SocketErrorMessage(error));
    throw EIdSocketError(error.code, SocketErrorMessage(error));
}

}  // namespace rousebeam
