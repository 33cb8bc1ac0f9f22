/*
 * Lays out the fixed 117-byte wake datagram and sends it. Bytes 0 and 7 stay zero, the MAC fills
 * bytes 1 to 6, byte 8 is 0x74, six 0xFF start at byte 9, sixteen MAC copies fill bytes 15 to 110,
 * and the tail takes bytes 111 to 116. SendWakeDatagram decodes the MAC first, so a bad MAC throws
 * before any lookup.
 */
#include "wake/WakeDatagram.h"

#include <algorithm>

#include "wake/UdpSocket.h"

namespace rousebeam {
namespace {

constexpr std::size_t kMacOffset = 1;
constexpr std::size_t kSyncOffset = 9;
constexpr std::size_t kSyncLength = 6;
constexpr std::size_t kMacCopies = 16;
constexpr std::size_t kTailOffset = 111;
constexpr std::array<std::uint8_t, 6> kTail = {0x40, 0x00, 0x90, 0x90, 0x40, 0x00};

}  // namespace

WakeDatagram BuildWakeDatagram(const MacBytes& mac) {
    WakeDatagram datagram{};
    std::copy(mac.begin(), mac.end(), datagram.begin() + kMacOffset);
    datagram[8] = 0x74;
    std::fill_n(datagram.begin() + kSyncOffset, kSyncLength, 0xFF);
    for (std::size_t copy = 0; copy < kMacCopies; ++copy) {
        // Copy n starts at 15 + 6n; the last, n = 15, ends at byte 110, just before the tail.
        const std::size_t offset = kSyncOffset + kSyncLength + copy * mac.size();
        std::copy(mac.begin(), mac.end(), datagram.begin() + offset);
    }
    std::copy(kTail.begin(), kTail.end(), datagram.begin() + kTailOffset);
    return datagram;
}

Ipv4Address SendWakeDatagram(std::string_view separatorFreeMacText, std::string_view hostText,
                             const WakeRoute& route) {
    const WakeDatagram datagram = BuildWakeDatagram(DecodeMacText(separatorFreeMacText));
    // Resolve before opening: a failed lookup leaves no socket behind.
    const Ipv4Address address = ResolveHost(hostText);
    const sockaddr_in destination = SocketAddress(address, route.port);
    SendFromOwnSocket(datagram, reinterpret_cast<const sockaddr&>(destination), sizeof destination,
                      route.interfaceIndex);
    return address;
}

}  // namespace rousebeam
