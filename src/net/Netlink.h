#pragma once

#include <linux/netlink.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/Exception.h"
#include "common/FileDescriptor.h"

namespace rousebeam::net {

// The kernel would not tell: no netlink socket, or it answered a request with an error.
ROUSEBEAM_EXCEPTION_CLASS(ENetworkStateError, Exception);

// Owns one NETLINK_ROUTE socket, as iproute2 talks to the kernel: any user may read routes,
// addresses and neighbours this way. As iproute2's libnetlink reads it: only messages from the
// kernel to this socket's own port count, a datagram larger than the buffer is read whole, and
// a dump that changed while it was read (NLM_F_DUMP_INTR) is asked again.
class NetlinkSocket {
public:
    // groups: RTMGRP_* bits of notifications to receive besides answers. Throws
    // ENetworkStateError.
    static NetlinkSocket Open(std::uint32_t groups = 0);

    // Sends one request (a whole message, header first) and hands each answering message to
    // each, once the dump's end or the single answer came. Throws ENetworkStateError on an error
    // answer, or gives its errno in refusal when that is not null; what names the request in
    // the message.
    void Ask(std::span<const std::uint8_t> request, std::string_view what,
             const std::function<void(const nlmsghdr&)>& each, int* refusal = nullptr);

    // Reads the notifications waiting, without blocking, each message to each. False when the
    // kernel dropped some because the socket's buffer was full (ENOBUFS): the caller must then
    // ask for the whole state again.
    bool ReadNotifications(const std::function<void(const nlmsghdr&)>& each);

    int Descriptor() const { return socket_.Get(); }

private:
    explicit NetlinkSocket(int descriptor) noexcept : socket_(descriptor) {}

    // One datagram from the kernel, whole; false when none waits (flags MSG_DONTWAIT) or, with
    // overrun set, the kernel dropped some.
    bool Receive(int flags, bool* overrun);
    // The answers to the last request, until its end; true when the dump was interrupted.
    bool Collect(bool dump, std::string_view what, int* refusal,
                 std::vector<std::vector<std::uint8_t>>& answers);
    // One answer kept in answers, or the end; true when it ends the request.
    bool Take(const nlmsghdr& answer, bool dump, std::string_view what, int* refusal,
              std::vector<std::vector<std::uint8_t>>& answers);

    FileDescriptor socket_;
    std::uint32_t port_ = 0;  // the port the kernel gave this socket
    std::uint32_t sequence_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::size_t received_ = 0;
};

}  // namespace rousebeam::net
