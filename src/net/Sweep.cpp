#include "net/Sweep.h"

#include <linux/neighbour.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "common/FileDescriptor.h"

namespace rousebeam::net {
namespace {

constexpr auto kPollEvery = std::chrono::milliseconds(10);
constexpr auto kSendToOldEvery = std::chrono::milliseconds(1000);
constexpr auto kAskAgainEvery = std::chrono::milliseconds(500);
constexpr std::uint16_t kDiscardPort = 9;
// Left free in the neighbour table for the other programs of the machine.
constexpr std::size_t kTableMargin = 32;

std::size_t TableLimit(int family) {
    // A setting, read as `sysctl` reads it; the default when it cannot be read.
    std::ifstream setting(family == AF_INET6 ? "/proc/sys/net/ipv6/neigh/default/gc_thresh3"
                                             : "/proc/sys/net/ipv4/neigh/default/gc_thresh3");
    std::size_t limit = 1024;
    setting >> limit;
    return limit;
}

// An empty datagram to the discard port: it needs the link address, so the kernel asks for it.
void Provoke(int socket, const InetAddress& address, unsigned interfaceIndex) {
    if (address.family == AF_INET) {
        sockaddr_in destination = SocketAddress(address.Ipv4(), kDiscardPort);
        (void)::sendto(socket, "", 0, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&destination),
                       sizeof destination);
        return;
    }
    sockaddr_in6 destination{};
    destination.sin6_family = AF_INET6;
    destination.sin6_port = htons(kDiscardPort);
    std::memcpy(&destination.sin6_addr, address.bytes.data(), 16);
    destination.sin6_scope_id = address.scope != 0 ? address.scope : interfaceIndex;
    (void)::sendto(socket, "", 0, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&destination),
                   sizeof destination);
}

bool IsEvidence(const Neighbour& entry, Evidence evidence, Clock::duration sinceStart) {
    if (!HasValidAddress(entry)) {
        return false;
    }
    switch (evidence) {
        case Evidence::kAnyValid:
            return true;
        case Evidence::kReachable:
            return (entry.state & (NUD_REACHABLE | NUD_PERMANENT | NUD_NOARP)) != 0 ||
                   IsEvidence(entry, Evidence::kFresh, sinceStart);
        case Evidence::kFresh:
            // An entry the kernel is probing (DELAY, PROBE) waits for the probe's answer,
            // however recent its last confirmation.
            return (entry.state & NUD_REACHABLE) != 0 && entry.confirmedAgo.has_value() &&
                   *entry.confirmedAgo <= sinceStart + kFreshness;
    }
    return false;
}

struct Asked {
    std::size_t index;
    Clock::time_point sentAt;
    Clock::time_point lastSent;
};

}  // namespace

std::size_t NeighbourTableRoom(NetworkState& state, int family) {
    std::size_t used = 0;
    for (const Neighbour& entry : state.Neighbours(family)) {
        // Failed entries are the first the kernel frees when it needs room.
        if ((entry.state & NUD_FAILED) == 0) {
            ++used;
        }
    }
    const std::size_t limit = TableLimit(family);
    return used + kTableMargin >= limit ? 0 : limit - used - kTableMargin;
}

std::vector<SweepResult> Sweep(NetworkState& state, unsigned interfaceIndex,
                               const std::vector<InetAddress>& addresses,
                               Clock::time_point deadline, const SweepSettings& settings) {
    std::vector<SweepResult> results(addresses.size());
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        results[i].address = addresses[i];
    }
    if (addresses.empty()) {
        return results;
    }
    const int family = addresses.front().family;
    FileDescriptor socket(::socket(family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.IsOpen()) {
        throw ENetworkStateError(std::string("cannot open a socket: ") + std::strerror(errno));
    }
    const Clock::time_point start = Clock::now();
    std::size_t next = 0;
    std::vector<Asked> waiting;  // sent, without a link address yet
    std::vector<Asked> old;      // with a link address that is not yet evidence
    bool first = true;

    while (next < addresses.size() || !waiting.empty() || !old.empty()) {
        const Clock::time_point now = Clock::now();
        if (!first && now >= deadline) {
            break;
        }
        // Send more while there is room, then read the table after the kernel had a moment.
        if (next < addresses.size() && waiting.size() < settings.mostUnresolved) {
            std::size_t room = std::min(settings.mostUnresolved - waiting.size(),
                                        NeighbourTableRoom(state, family));
            for (; room > 0 && next < addresses.size(); --room, ++next) {
                Provoke(socket.Get(), addresses[next], interfaceIndex);
                waiting.push_back({next, now, now});
            }
        }
        if (!first) {
            std::this_thread::sleep_for(kPollEvery);
        }
        first = false;
        std::map<InetAddress, Neighbour> table;
        for (Neighbour& entry : state.Neighbours(family, interfaceIndex)) {
            InetAddress key = entry.address;
            key.scope = 0;
            table.emplace(key, std::move(entry));
        }
        const Clock::time_point seen = Clock::now();
        auto decide = [&](std::vector<Asked>& list, bool isOld) {
            std::erase_if(list, [&](Asked& asked) {
                SweepResult& result = results[asked.index];
                InetAddress key = result.address;
                key.scope = 0;
                const auto found = table.find(key);
                const Neighbour* entry = found != table.end() ? &found->second : nullptr;
                if (entry != nullptr) {
                    result.entry = *entry;
                }
                if (entry != nullptr && IsEvidence(*entry, settings.evidence, seen - start)) {
                    result.outcome = SweepResult::Outcome::kAnswered;
                    if (settings.answered) {
                        settings.answered(*entry);
                    }
                    return true;
                }
                const bool failed = entry == nullptr || (entry->state & NUD_FAILED) != 0;
                if (entry != nullptr && HasValidAddress(*entry)) {
                    if (!settings.waitForOldEntry || settings.waitForOldEntry(*entry->mac)) {
                        if (!isOld) {
                            old.push_back(asked);
                            return true;
                        }
                        // Sends keep the entry in use, so the kernel probes it rather than
                        // letting it lie.
                        if (seen - asked.lastSent >= kSendToOldEvery) {
                            Provoke(socket.Get(), result.address, interfaceIndex);
                            asked.lastSent = seen;
                        }
                        return false;
                    }
                    result.outcome = SweepResult::Outcome::kUndecided;
                    return true;
                }
                if (isOld) {
                    // An old entry that the kernel's probes failed.
                    if (failed) {
                        result.outcome = SweepResult::Outcome::kSilent;
                        return true;
                    }
                    return false;
                }
                if (seen - asked.sentAt >= settings.answerWindow) {
                    result.outcome = SweepResult::Outcome::kSilent;
                    return true;
                }
                if (failed && settings.askAgainAfterFailure &&
                    seen - asked.lastSent >= kAskAgainEvery) {
                    Provoke(socket.Get(), result.address, interfaceIndex);
                    asked.lastSent = seen;
                }
                return false;
            });
        };
        decide(old, true);
        decide(waiting, false);
    }
    return results;
}

}  // namespace rousebeam::net
