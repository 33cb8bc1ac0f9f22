#include "cli/ServiceWait.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "common/Exception.h"
#include "common/FileDescriptor.h"
#include "net/Resolver.h"

namespace rousebeam::cli {
namespace {

using net::Clock;

constexpr auto kTryEvery = std::chrono::seconds(1);

// One non-blocking connect, given up at the deadline so that a host that drops the attempt
// cannot hold the wait past its end.
bool TryConnect(std::string_view host, std::uint16_t port, Clock::time_point giveUp,
                Clock::time_point deadline, bool& resolved) {
    net::InetAddress address;
    try {
        // A resolver that does not answer must not hold the wait past its end, so the lookup
        // is bounded too; glibc alone would block for its own time-outs, several times over.
        address = net::ResolveAll(host, deadline).front();
    } catch (const Exception&) {
        return false;
    }
    resolved = true;
    FileDescriptor socket(::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) {
        return false;
    }
    const net::InetSocketAddress destination = net::ToSocketAddress(address, port);
    if (::connect(socket.Get(), &destination.Get(), destination.size) == 0) {
        return true;
    }
    if (errno != EINPROGRESS) {
        return false;
    }
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd watched{socket.Get(), POLLOUT, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready != 1) {
            return false;
        }
        int error = 0;
        socklen_t size = sizeof error;
        return ::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
}

}  // namespace

WaitResult WaitForService(std::string_view host, std::uint16_t port, std::chrono::seconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    bool resolved = false;
    for (;;) {
        const Clock::time_point nextTry = std::min(Clock::now() + kTryEvery, deadline);
        if (TryConnect(host, port, nextTry, deadline, resolved)) {
            return WaitResult::kAnswered;
        }
        // A refusal comes at once; the wait still lasts the whole time it was given.
        std::this_thread::sleep_until(nextTry);
        if (nextTry >= deadline) {
            return resolved ? WaitResult::kNotAnswered : WaitResult::kNotResolved;
        }
    }
}

}  // namespace rousebeam::cli
