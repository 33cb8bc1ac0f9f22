/*
 * Builds rtnetlink requests and reads the kernel's answers into plain structs: interfaces,
 * addresses, the route to one host, neighbour entries, and the neighbour table's size and timing.
 * Each query serialises a Request (netlink header, the family's fixed header, then attributes) and
 * hands its bytes to NetlinkSocket::Ask. In the callback it reads the fixed header with
 * FixedHeader and the attributes with ForEachAttribute. ParseNeighbour is also what NeighbourWatch
 * uses, so dumped and notified entries are read the same way.
 */
#include "net/NetworkState.h"

#include <net/if.h>
// After net/if.h, whose flags the kernel's headers would otherwise declare again.
#include <linux/if_arp.h>
#include <linux/neighbour.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace rousebeam::net {
namespace {

// A request: the netlink header, the family's fixed header, then attributes.
template <class Fixed>
class Request {
public:
    // nlmsg_len is left 0 here; Ask sets it from the final size of the bytes, so attributes may
    // still be added after construction.
    Request(std::uint16_t type, std::uint16_t flags, const Fixed& fixed) {
        nlmsghdr header{};
        header.nlmsg_type = type;
        header.nlmsg_flags = static_cast<std::uint16_t>(NLM_F_REQUEST | flags);
        Append(&header, sizeof header);
        Append(&fixed, sizeof fixed);
    }
    void AddAttribute(unsigned short type, const void* data, std::size_t size) {
        rtattr attribute{};
        attribute.rta_type = type;
        // RTA_LENGTH counts the attribute header plus the unpadded payload, e.g. 8 for a 4-byte
        // index or 20 for a 16-byte IPv6 address; Append then adds the padding.
        attribute.rta_len = static_cast<unsigned short>(RTA_LENGTH(size));
        Append(&attribute, sizeof attribute);
        Append(data, size);
    }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }

private:
    void Append(const void* data, std::size_t size) {
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), from, from + size);
        // Padding each piece to NLMSG_ALIGN keeps the next header on a 4-byte boundary, e.g. 17
        // bytes grow to 20.
        bytes_.resize(NLMSG_ALIGN(bytes_.size()), 0);
    }
    std::vector<std::uint8_t> bytes_;
};

InetAddress AddressFrom(int family, std::span<const std::uint8_t> data) {
    InetAddress address;
    address.family = family;
    // Copies at most the family's address size, so a longer payload is cut rather than written
    // past bytes.
    std::memcpy(address.bytes.data(), data.data(), std::min(data.size(), address.Size()));
    return address;
}

template <class Fixed>
const Fixed& FixedHeader(const nlmsghdr& message) {
    return *static_cast<const Fixed*>(NLMSG_DATA(&message));
}

// A value from an attribute's payload, which need not be aligned for it.
template <class Value>
Value ValueOf(std::span<const std::uint8_t> data) {
    Value value;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

using EachAttribute = std::function<void(unsigned short type, std::span<const std::uint8_t>)>;

void ForEachAttribute(std::span<const std::uint8_t> attributes, const EachAttribute& each) {
    auto left = static_cast<unsigned>(attributes.size());
    // RTA_OK stops at an attribute whose length is too short or runs past what is left, so a
    // truncated tail ends the walk.
    for (const auto* attribute = reinterpret_cast<const rtattr*>(attributes.data());
         RTA_OK(attribute, left); attribute = RTA_NEXT(attribute, left)) {
        each(attribute->rta_type,
             {static_cast<const std::uint8_t*>(RTA_DATA(attribute)), RTA_PAYLOAD(attribute)});
    }
}

// The attributes of a message, after its fixed header.
template <class Fixed>
void ForEachAttribute(const nlmsghdr& message, const EachAttribute& each) {
    // The attributes start after the 16-byte netlink header and the padded fixed header, e.g. at
    // 28 for ndmsg (12 bytes) or 24 for ifaddrmsg (8 bytes).
    const std::size_t skipped = NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(Fixed));
    // A message too short to hold its fixed header yields no attributes.
    if (message.nlmsg_len >= skipped) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&message);
        ForEachAttribute({bytes + skipped, message.nlmsg_len - skipped}, each);
    }
}

}  // namespace

// No notification groups: this socket only ever receives answers to its own requests.
NetworkState::NetworkState() : socket_(NetlinkSocket::Open()) {}

std::vector<Link> NetworkState::Links() {
    std::vector<Link> links;
    // An all-zero ifinfomsg with NLM_F_DUMP asks for every interface.
    Request<ifinfomsg> request(RTM_GETLINK, NLM_F_DUMP, ifinfomsg{});
    socket_.Ask(request.Bytes(), "interfaces", [&](const nlmsghdr& message) {
        if (message.nlmsg_type != RTM_NEWLINK) {
            return;
        }
        const auto& info = FixedHeader<ifinfomsg>(message);
        Link link;
        link.index = static_cast<unsigned>(info.ifi_index);
        link.up = (info.ifi_flags & IFF_UP) != 0;
        link.carrier = (info.ifi_flags & IFF_LOWER_UP) != 0;
        link.broadcast = (info.ifi_flags & IFF_BROADCAST) != 0;
        link.loopback = (info.ifi_flags & IFF_LOOPBACK) != 0;
        ForEachAttribute<ifinfomsg>(message, [&](unsigned short type, auto data) {
            if (type == IFLA_IFNAME) {
                // The name is bounded by the payload, so it ends at the kernel's trailing NUL or
                // at the payload end if none is there.
                link.name.assign(
                    reinterpret_cast<const char*>(data.data()),
                    ::strnlen(reinterpret_cast<const char*>(data.data()), data.size()));
            } else if (type == IFLA_ADDRESS && data.size() == 6 && info.ifi_type == ARPHRD_ETHER) {
                link.mac = ValueOf<MacAddress>(data);
            }
        });
        links.push_back(std::move(link));
    });
    return links;
}

// Dumps every interface on each call and picks one, so the lookup costs a full dump.
std::optional<Link> NetworkState::FindLink(unsigned index) {
    std::vector<Link> links = Links();
    const auto found = std::ranges::find(links, index, &Link::index);
    return found != links.end() ? std::optional(std::move(*found)) : std::nullopt;
}

std::vector<InterfaceAddress> NetworkState::Addresses(int family) {
    std::vector<InterfaceAddress> addresses;
    ifaddrmsg fixed{};
    // The family goes in the request, and each answer's family is checked again below.
    fixed.ifa_family = static_cast<unsigned char>(family);
    Request<ifaddrmsg> request(RTM_GETADDR, NLM_F_DUMP, fixed);
    socket_.Ask(request.Bytes(), "addresses", [&](const nlmsghdr& message) {
        if (message.nlmsg_type != RTM_NEWADDR) {
            return;
        }
        const auto& info = FixedHeader<ifaddrmsg>(message);
        if (family != AF_UNSPEC && info.ifa_family != family) {
            return;
        }
        InterfaceAddress entry;
        entry.interfaceIndex = info.ifa_index;
        entry.prefixLength = info.ifa_prefixlen;
        std::optional<InetAddress> local;
        std::optional<InetAddress> address;
        ForEachAttribute<ifaddrmsg>(message, [&](unsigned short type, auto data) {
            if (type == IFA_LOCAL) {
                local = AddressFrom(info.ifa_family, data);
            } else if (type == IFA_ADDRESS) {
                address = AddressFrom(info.ifa_family, data);
            } else if (type == IFA_BROADCAST) {
                entry.broadcast = AddressFrom(info.ifa_family, data);
            }
        });
        // On a point-to-point link IFA_ADDRESS is the peer; IFA_LOCAL is always this end.
        if (!local && !address) {
            return;
        }
        entry.address = local ? *local : *address;
        // A link-local address names a host only on its own link, so the interface index becomes
        // its scope.
        if (IsLinkLocal(entry.address)) {
            entry.address.scope = info.ifa_index;
        }
        addresses.push_back(entry);
    });
    return addresses;
}

Route NetworkState::RouteTo(const InetAddress& destination, unsigned interfaceIndex) {
    rtmsg fixed{};
    fixed.rtm_family = static_cast<unsigned char>(destination.family);
    // A prefix as long as the address (32 bits for IPv4, 128 for IPv6) asks for the route to this
    // one host.
    fixed.rtm_dst_len = static_cast<unsigned char>(destination.Size() * 8);
    // Flags 0 makes this a single request, not a dump, so Ask returns after the first answer.
    Request<rtmsg> request(RTM_GETROUTE, 0, fixed);
    request.AddAttribute(RTA_DST, destination.bytes.data(), destination.Size());
    // An explicit interface wins; otherwise a link-local destination's scope picks the interface
    // it must leave by.
    const unsigned outOf = interfaceIndex != 0 ? interfaceIndex : destination.scope;
    if (outOf != 0) {
        const std::uint32_t index = outOf;
        request.AddAttribute(RTA_OIF, &index, sizeof index);
    }
    Route route;
    // Starts as unreachable so that an error answer, which brings no RTM_NEWROUTE, leaves the
    // route unreachable.
    route.kind = Route::Kind::kUnreachable;
    int refusal = 0;  // no route: ENETUNREACH and the like, an answer rather than a failure
    socket_.Ask(
        request.Bytes(), "routes",
        [&](const nlmsghdr& message) {
            if (message.nlmsg_type != RTM_NEWROUTE) {
                return;
            }
            const auto& info = FixedHeader<rtmsg>(message);
            switch (info.rtm_type) {
                case RTN_UNICAST:
                // A multicast route is reported as unicast.
                case RTN_MULTICAST:
                    route.kind = Route::Kind::kUnicast;
                    break;
                case RTN_BROADCAST:
                    route.kind = Route::Kind::kBroadcast;
                    break;
                case RTN_LOCAL:
                    route.kind = Route::Kind::kLocal;
                    break;
                // Blackhole, prohibit, unreachable and any other route type all count as
                // unreachable.
                default:
                    route.kind = Route::Kind::kUnreachable;
            }
            ForEachAttribute<rtmsg>(message, [&](unsigned short type, auto data) {
                if (type == RTA_OIF && data.size() == 4) {
                    route.interfaceIndex = ValueOf<std::uint32_t>(data);
                } else if (type == RTA_PREFSRC) {
                    route.source = AddressFrom(info.rtm_family, data);
                } else if (type == RTA_GATEWAY) {
                    route.gateway = AddressFrom(info.rtm_family, data);
                }
            });
        },
        &refusal);
    return route;
}

std::vector<Neighbour> NetworkState::Neighbours(int family, unsigned interfaceIndex) {
    std::vector<Neighbour> neighbours;
    ndmsg fixed{};
    fixed.ndm_family = static_cast<unsigned char>(family);
    // The index also goes in the fixed header, which filters the dump on kernels that read it
    // there.
    fixed.ndm_ifindex = static_cast<int>(interfaceIndex);
    Request<ndmsg> request(RTM_GETNEIGH, NLM_F_DUMP, fixed);
    if (interfaceIndex != 0) {
        // Older kernels ignore the filter; the check below keeps the answer right anyway.
        const std::uint32_t index = interfaceIndex;
        request.AddAttribute(NDA_IFINDEX, &index, sizeof index);
    }
    socket_.Ask(request.Bytes(), "neighbours", [&](const nlmsghdr& message) {
        std::optional<Neighbour> neighbour = ParseNeighbour(message, family);
        // A DELNEIGH message or an entry of another interface is dropped, even if the kernel
        // ignored the filter.
        if (neighbour && message.nlmsg_type == RTM_NEWNEIGH &&
            (interfaceIndex == 0 || neighbour->interfaceIndex == interfaceIndex)) {
            neighbours.push_back(std::move(*neighbour));
        }
    });
    return neighbours;
}

namespace {

// Of NDTA_PARMS: the retrans_time when these are the interface's parameters.
void ReadParameters(std::span<const std::uint8_t> nested, unsigned interfaceIndex,
                    NeighbourTable& table) {
    std::optional<std::uint32_t> index;
    std::optional<std::uint64_t> retrans;
    // data is the nested attribute list inside NDTA_PARMS.
    ForEachAttribute(nested, [&](unsigned short type, auto data) {
        if (type == NDTPA_IFINDEX && data.size() == 4) {
            index = ValueOf<std::uint32_t>(data);
        } else if (type == NDTPA_RETRANS_TIME && data.size() == 8) {
            retrans = ValueOf<std::uint64_t>(data);
        }
    });
    // A missing NDTPA_IFINDEX counts as 0, the table's default parameters, so index 0 matches
    // those. A retrans_time of 0 is ignored and the 1000 ms default stays.
    if (retrans && index.value_or(0) == interfaceIndex && *retrans > 0) {
        table.retransTime = std::chrono::milliseconds(*retrans);
    }
}

}  // namespace

NeighbourTable NetworkState::NeighbourTableOf(int family, unsigned interfaceIndex) {
    // The kernel's own defaults, where it will not tell (an old kernel, a filter).
    NeighbourTable table{1024, 0, false, std::chrono::milliseconds(1000)};
    ndtmsg fixed{};
    fixed.ndtm_family = static_cast<unsigned char>(family);
    Request<ndtmsg> request(RTM_GETNEIGHTBL, NLM_F_DUMP, fixed);
    int refusal = 0;
    socket_.Ask(
        request.Bytes(), "neighbour table",
        [&](const nlmsghdr& message) {
            // Each table the dump returns is checked, and only the asked family's tables are read.
            if (message.nlmsg_type != RTM_NEWNEIGHTBL ||
                FixedHeader<ndtmsg>(message).ndtm_family != family) {
                return;
            }
            ForEachAttribute<ndtmsg>(message, [&](unsigned short type, auto data) {
                if (type == NDTA_THRESH3 && data.size() == 4) {
                    table.limit = ValueOf<std::uint32_t>(data);
                    table.known = true;
                } else if (type == NDTA_CONFIG && data.size() >= sizeof(ndt_config)) {
                    // Read only when the payload holds a whole ndt_config.
                    table.entries = ValueOf<ndt_config>(data).ndtc_entries;
                } else if (type == NDTA_PARMS) {
                    ReadParameters(data, interfaceIndex, table);
                }
            });
        },
        &refusal);
    return table;
}

std::optional<Neighbour> ParseNeighbour(const nlmsghdr& message, int family) {
    if (message.nlmsg_type != RTM_NEWNEIGH && message.nlmsg_type != RTM_DELNEIGH) {
        return std::nullopt;
    }
    const auto& info = FixedHeader<ndmsg>(message);
    // Only IPv4 and IPv6 entries are kept, so bridge forwarding entries (AF_BRIDGE) and other
    // families give nullopt.
    if ((family != AF_UNSPEC && info.ndm_family != family) ||
        (info.ndm_family != AF_INET && info.ndm_family != AF_INET6)) {
        return std::nullopt;
    }
    // Looked up once per process; nda_cacheinfo counts in these clock ticks.
    static const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    Neighbour neighbour;
    neighbour.interfaceIndex = static_cast<unsigned>(info.ndm_ifindex);
    neighbour.state = info.ndm_state;
    bool hasAddress = false;
    ForEachAttribute<ndmsg>(message, [&](unsigned short type, auto data) {
        if (type == NDA_DST) {
            neighbour.address = AddressFrom(info.ndm_family, data);
            hasAddress = true;
        } else if (type == NDA_LLADDR && data.size() == 6) {
            neighbour.mac = ValueOf<MacAddress>(data);
        } else if (type == NDA_CACHEINFO && data.size() >= sizeof(nda_cacheinfo) &&
                   ticksPerSecond > 0) {
            const auto confirmed = ValueOf<nda_cacheinfo>(data).ndm_confirmed;
            // Ticks become milliseconds, e.g. 250 ticks at 100 per second give 2500 ms;
            // multiplying in long long avoids 32-bit overflow.
            neighbour.confirmedAgo = std::chrono::milliseconds(confirmed * 1000LL / ticksPerSecond);
        }
    });
    // An entry without NDA_DST has no address to key it by, so it is dropped.
    if (!hasAddress) {
        return std::nullopt;
    }
    if (IsLinkLocal(neighbour.address)) {
        neighbour.address.scope = neighbour.interfaceIndex;
    }
    return neighbour;
}

bool HasValidAddress(const Neighbour& neighbour) {
    // A MAC alone is not enough: INCOMPLETE, FAILED or no state at all still count as invalid.
    return neighbour.mac.has_value() &&
           (neighbour.state &
            (NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE | NUD_PERMANENT | NUD_NOARP)) != 0;
}

std::string NeighbourStateText(std::uint16_t state) {
    static constexpr struct {
        std::uint16_t bit;
        const char* text;
    } kStates[] = {
        {NUD_INCOMPLETE, "INCOMPLETE"}, {NUD_REACHABLE, "REACHABLE"}, {NUD_STALE, "STALE"},
        {NUD_DELAY, "DELAY"},           {NUD_PROBE, "PROBE"},         {NUD_FAILED, "FAILED"},
        {NUD_NOARP, "NOARP"},           {NUD_PERMANENT, "PERMANENT"},
    };
    // The first bit found in kStates order gives the text; 0 or only unknown bits give "NONE".
    for (const auto& known : kStates) {
        if ((state & known.bit) != 0) {
            return known.text;
        }
    }
    return "NONE";
}

}  // namespace rousebeam::net
