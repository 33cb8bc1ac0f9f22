#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/InetAddress.h"
#include "net/Netlink.h"

namespace rousebeam::net {

using MacAddress = std::array<std::uint8_t, 6>;

struct Link {
    unsigned index = 0;
    std::string name;
    bool up = false;         // administratively up
    bool carrier = false;    // the link below is up (IFF_LOWER_UP)
    bool broadcast = false;  // can send link-layer broadcasts
    bool loopback = false;
    std::optional<MacAddress> mac;
};

struct InterfaceAddress {
    unsigned interfaceIndex = 0;
    InetAddress address;
    unsigned prefixLength = 0;
    std::optional<InetAddress> broadcast;  // IPv4 only, as the interface has it set
};

// How the kernel routes a datagram to one destination, as `ip route get` shows it.
struct Route {
    enum class Kind { kUnicast, kBroadcast, kLocal, kUnreachable };
    Kind kind = Kind::kUnicast;
    unsigned interfaceIndex = 0;
    std::optional<InetAddress> source;
    std::optional<InetAddress> gateway;
};

// One entry of the kernel's neighbour table. state holds the NUD_* bits.
struct Neighbour {
    unsigned interfaceIndex = 0;
    InetAddress address;
    std::optional<MacAddress> mac;
    std::uint16_t state = 0;
    // Since the entry was last confirmed by an answer; nullopt when the kernel did not say.
    std::optional<std::chrono::milliseconds> confirmedAgo;
};

struct NeighbourTable {
    std::size_t limit = 0;
    std::size_t entries = 0;
    bool known = false;  // false: the kernel would not tell, limit is the safe fallback
    // Between two tries of address resolution on the interface asked for (retrans_time).
    std::chrono::milliseconds retransTime{1000};
};

// Answers from the kernel over one netlink socket; every call asks afresh. Throws
// ENetworkStateError when the kernel will not answer.
class NetworkState {
public:
    NetworkState();

    std::vector<Link> Links();
    std::optional<Link> FindLink(unsigned index);
    // family: AF_INET, AF_INET6 or AF_UNSPEC for both.
    std::vector<InterfaceAddress> Addresses(int family);
    // interfaceIndex non-zero: the route out of that interface, as a datagram sent with it takes.
    Route RouteTo(const InetAddress& destination, unsigned interfaceIndex = 0);
    // interfaceIndex 0: of every interface.
    std::vector<Neighbour> Neighbours(int family, unsigned interfaceIndex = 0);
    // The limit of the kernel's neighbour table for the family (gc_thresh3, as `ip ntable`
    // reads it) and its entries now, of every namespace: the table is shared by all; with the
    // timing of the interface, of the default parameters for 0.
    NeighbourTable NeighbourTableOf(int family, unsigned interfaceIndex = 0);

private:
    NetlinkSocket socket_;
};

// A neighbour message (RTM_NEWNEIGH or RTM_DELNEIGH) of the family, AF_UNSPEC for any;
// nullopt for another message.
std::optional<Neighbour> ParseNeighbour(const nlmsghdr& message, int family);

// Whether a neighbour entry holds a link address that the kernel still takes as valid.
bool HasValidAddress(const Neighbour& neighbour);
// "REACHABLE", "STALE", "INCOMPLETE"... as `ip neigh` writes the state.
std::string NeighbourStateText(std::uint16_t state);

}  // namespace rousebeam::net
