#pragma once

#include <linux/netlink.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "common/Exception.h"
#include "common/FileDescriptor.h"

namespace rousebeam::net {

// The kernel would not tell: no netlink socket, or it answered a request with an error.
ROUSEBEAM_EXCEPTION_CLASS(ENetworkStateError, Exception);

// Owns one NETLINK_ROUTE socket, as iproute2 talks to the kernel: any user may read routes,
// addresses and neighbours this way.
class NetlinkSocket {
public:
    // Throws ENetworkStateError.
    static NetlinkSocket Open();

    // Sends one request (a whole message, header first) and hands each answering message to
    // each, until the dump's end or the single answer. Throws ENetworkStateError on an error
    // answer, or gives its errno in refusal when that is not null; what names the request in
    // the message.
    void Ask(std::span<const std::uint8_t> request, std::string_view what,
             const std::function<void(const nlmsghdr&)>& each, int* refusal = nullptr);

private:
    explicit NetlinkSocket(int descriptor) noexcept : socket_(descriptor) {}

    FileDescriptor socket_;
    std::uint32_t sequence_ = 0;
};

// The attributes of one message after its fixed header of headerSize bytes, one call each.
void ForEachAttribute(
    const nlmsghdr& message, std::size_t headerSize,
    const std::function<void(unsigned short type, std::span<const std::uint8_t>)>& each);

}  // namespace rousebeam::net
