#include "net/Sweep.h"

#include <linux/neighbour.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>

#include "common/FileDescriptor.h"
#include "net/AddressProbe.h"
#include "net/ErrorQueue.h"
#include "net/NeighbourWatch.h"

namespace rousebeam::net {
namespace {

// The whole table is read again this often, in case a notification was missed.
constexpr auto kReadTableEvery = std::chrono::milliseconds(1000);
// After the table refused a new entry, when to try again.
constexpr auto kTableFullPause = std::chrono::milliseconds(100);
// The room of the neighbour table is read at most this often while there is some.
constexpr auto kReadRoomEvery = std::chrono::milliseconds(100);
// Each socket's send buffer holds the datagrams waiting for their address resolution; when
// all are full, another is opened, up to this many, before waiting for room.
constexpr std::size_t kMostSockets = 8;
constexpr int kSendBuffer = 4 << 20;

enum class SendOutcome { kSent, kNoRoom, kTableFull, kRefused };

// The sockets the datagrams leave by.
class ProbeSockets {
public:
    ProbeSockets(int family, unsigned interfaceIndex)
        : family_(family), interfaceIndex_(interfaceIndex) {
        Open();
    }

    SendOutcome Send(const InetAddress& address) {
        for (std::size_t tried = 0; tried < sockets_.size(); ++tried) {
            const int error = SendOn(sockets_[current_].Get(), address);
            if (error == 0) {
                return SendOutcome::kSent;
            }
            if (error == ENOBUFS) {
                return SendOutcome::kTableFull;  // the neighbour table refused a new entry
            }
            if (error != EAGAIN && error != EWOULDBLOCK) {
                return SendOutcome::kRefused;
            }
            current_ = (current_ + 1) % sockets_.size();
        }
        if (sockets_.size() < kMostSockets) {
            Open();
            current_ = sockets_.size() - 1;
            return Send(address);
        }
        return SendOutcome::kNoRoom;
    }

    // Every socket as poll watches it: for ICMP errors always, for room when asked.
    std::vector<pollfd> Watched(bool forRoom) const {
        std::vector<pollfd> watched;
        for (const FileDescriptor& socket : sockets_) {
            watched.push_back({socket.Get(), static_cast<short>(forRoom ? POLLOUT : 0), 0});
        }
        return watched;
    }

    // The destinations whose host itself sent an ICMP error back (port unreachable).
    void ReadAnswers(const std::function<void(const InetAddress&)>& heardFrom) const {
        for (const FileDescriptor& socket : sockets_) {
            DrainErrorQueue(socket.Get(), [&](const QueuedError& error) {
                if (error.icmp && error.destination && error.offender == error.destination) {
                    heardFrom(*error.destination);
                }
            });
        }
    }

private:
    void Open() {
        FileDescriptor socket(::socket(family_, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!socket.IsOpen()) {
            throw ENetworkStateError(std::string("cannot open a socket: ") + std::strerror(errno));
        }
        // As much as the system lets a user have; the kernel caps it.
        ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
        EnableErrorQueue(socket.Get(), family_);
        sockets_.push_back(std::move(socket));
    }

    // An empty datagram to the discard port: it needs the link address, so the kernel asks.
    int SendOn(int socket, const InetAddress& address) const {
        InetAddress scoped = address;  // an IPv4 address has no scope
        scoped.scope = address.scope != 0 ? address.scope : interfaceIndex_;
        const InetSocketAddress to = ToSocketAddress(scoped, kClosedUdpPort);
        // An ICMP error that came for an earlier datagram is reported by the next send, which
        // then sends nothing: it is read from the error queue, and this one sent again.
        for (int tries = 0; tries < 4; ++tries) {
            if (::sendto(socket, "", 0, MSG_DONTWAIT, &to.Get(), to.size) == 0) {
                return 0;
            }
            if (errno != ECONNREFUSED && errno != EHOSTUNREACH && errno != ENETUNREACH &&
                errno != EHOSTDOWN) {
                return errno;
            }
        }
        return errno;
    }

    int family_;
    unsigned interfaceIndex_;
    std::vector<FileDescriptor> sockets_;
    std::size_t current_ = 0;
};

// One sweep under way.
class SweepRun {
public:
    SweepRun(NetworkState& state, unsigned interfaceIndex,
             const std::vector<InetAddress>& addresses, const SweepSettings& settings)
        : state_(state),
          interfaceIndex_(interfaceIndex),
          family_(addresses.front().family),
          settings_(settings),
          watch_(family_),
          sockets_(family_, interfaceIndex),
          facts_(addresses.size()),
          sentAt_(addresses.size()),
          results_(addresses.size()),
          settled_(addresses.size()) {
        if (settings.silentAfterSecondTry) {
            answerTime_ = state.NeighbourTableOf(family_, interfaceIndex).retransTime * 6 / 5;
        }
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            results_[i].address = addresses[i];
            index_.emplace(WithoutScope(addresses[i]), i);
        }
    }

    std::vector<SweepResult> Run(Clock::time_point deadline) {
        ReadTable();
        Clock::time_point tableRead = Clock::now();
        while (decided_ < results_.size() && Clock::now() < deadline) {
            SendWhileThereIsRoom();
            std::vector<pollfd> others = sockets_.Watched(noRoom_);
            Clock::time_point until = std::min(deadline, tableRead + kReadTableEvery);
            if (answerTime_ && !inFlight_.empty()) {
                until = std::min(until, sentAt_[inFlight_.front()] + *answerTime_);
            }
            if (tableFullUntil_) {
                until = std::min(until, *tableFullUntil_);
            }
            const NeighbourWatch::Woken woken = watch_.Wait(
                until, settings_.stop, [this](const NeighbourChange& change) { Apply(change); },
                others);
            if (woken == NeighbourWatch::Woken::kStopped) {
                break;
            }
            if (woken == NeighbourWatch::Woken::kLost ||
                Clock::now() >= tableRead + kReadTableEvery) {
                ReadTable();
                tableRead = Clock::now();
            }
            sockets_.ReadAnswers([this](const InetAddress& from) { Heard(from); });
            PassAnswerTimes();
            Report();
        }
        Finish();
        return std::move(results_);
    }

private:
    void SendWhileThereIsRoom() {
        noRoom_ = false;
        if (tableFullUntil_ && Clock::now() < *tableFullUntil_) {
            return;
        }
        tableFullUntil_.reset();
        if (next_ >= results_.size()) {
            return;
        }
        std::size_t room =
            settings_.mostUnresolved > resolving_ ? settings_.mostUnresolved - resolving_ : 0;
        room = std::min(room, TableRoom());
        for (; room > 0 && next_ < results_.size() && !settings_.stop.stop_requested(); --room) {
            if (IsSettled(next_)) {
                ++next_;  // answered already: nothing to ask
                continue;
            }
            const SendOutcome outcome = sockets_.Send(results_[next_].address);
            if (outcome == SendOutcome::kNoRoom) {
                noRoom_ = true;
                return;
            }
            if (outcome == SendOutcome::kTableFull) {
                tableFullUntil_ = Clock::now() + kTableFullPause;
                return;
            }
            const std::size_t i = next_++;
            --tableRoom_;
            facts_[i].sent = outcome == SendOutcome::kSent;
            sentAt_[i] = Clock::now();
            inFlight_.push_back(i);
            resolving_ += facts_[i].sent ? 1 : 0;
            if (outcome == SendOutcome::kRefused) {
                Settle(i, SweepResult::Outcome::kNotSent);
                continue;
            }
            Decide(i);
        }
    }

    // The table's room, read again now and then: its count holds the addresses still resolving
    // already, and the failed entries of this namespace, which the kernel frees when it needs
    // room, are counted as room.
    std::size_t TableRoom() {
        const Clock::time_point now = Clock::now();
        if (now - tableRoomReadAt_ < kReadRoomEvery && tableRoom_ > 0) {
            return tableRoom_;
        }
        NeighbourTable table = state_.NeighbourTableOf(family_);
        std::size_t failed = 0;
        for (const Neighbour& entry : state_.Neighbours(family_)) {
            failed += (entry.state & NUD_FAILED) != 0 ? 1 : 0;
        }
        table.entries -= std::min(table.entries, failed);
        tableRoom_ = NeighbourTableRoom(table);
        tableRoomReadAt_ = now;
        return tableRoom_;
    }

    void Heard(const InetAddress& from) {
        const auto found = index_.find(WithoutScope(from));
        if (found != index_.end() && !IsSettled(found->second)) {
            facts_[found->second].heardFrom = true;
            Decide(found->second);
        }
    }

    // Addresses whose time for an answer passed, in the order they were sent.
    void PassAnswerTimes() {
        const Clock::time_point now = Clock::now();
        while (!inFlight_.empty()) {
            const std::size_t i = inFlight_.front();
            if (!IsSettled(i) && answerTime_ && now - sentAt_[i] >= *answerTime_) {
                facts_[i].answerTimePassed = true;
                Decide(i);
            }
            if (!IsSettled(i)) {
                return;
            }
            inFlight_.pop_front();
        }
    }

    void ReadTable() {
        std::map<InetAddress, Neighbour> seen;
        for (Neighbour& entry : state_.Neighbours(family_, interfaceIndex_)) {
            seen.emplace(WithoutScope(entry.address), std::move(entry));
        }
        for (std::size_t i = 0; i < results_.size(); ++i) {
            if (IsSettled(i)) {
                continue;
            }
            const auto found = seen.find(WithoutScope(results_[i].address));
            if (found != seen.end()) {
                Observe(i, found->second, false, false);
            } else if (facts_[i].sent && facts_[i].entry) {
                facts_[i].removedSinceSent = true;  // gone while we were not told
                Decide(i);
            }
        }
    }

    void Apply(const NeighbourChange& change) {
        if (interfaceIndex_ != 0 && change.entry.interfaceIndex != interfaceIndex_) {
            return;
        }
        const auto found = index_.find(WithoutScope(change.entry.address));
        // A silent address may still answer the kernel's last try while the sweep goes on.
        if (found == index_.end() ||
            (IsSettled(found->second) &&
             results_[found->second].outcome != SweepResult::Outcome::kSilent)) {
            return;
        }
        Observe(found->second, change.entry, change.removed, true);
    }

    // notified: a change the kernel told of, which is news even when the state reads the same
    // (a FAILED entry that failed again).
    void Observe(std::size_t i, const Neighbour& entry, bool removed, bool notified) {
        AddressFacts& facts = facts_[i];
        if (facts.sent) {
            facts.changedSinceSent = facts.changedSinceSent || notified || !facts.entry ||
                                     facts.entry->state != entry.state;
            facts.removedSinceSent = facts.removedSinceSent || removed;
        }
        facts.entry = entry;
        Decide(i);
    }

    void Decide(std::size_t i) {
        switch (DecideAddress(facts_[i], settings_.evidence)) {
            case AddressVerdict::kAnswered:
                Settle(i, SweepResult::Outcome::kAnswered);
                if (settings_.answered) {
                    settings_.answered(*results_[i].entry);
                }
                break;
            case AddressVerdict::kSilent:
                Settle(i, SweepResult::Outcome::kSilent);
                break;
            case AddressVerdict::kPending:
                break;
        }
    }

    bool IsSettled(std::size_t i) const { return settled_[i]; }

    void Settle(std::size_t i, SweepResult::Outcome outcome) {
        if (!settled_[i]) {
            settled_[i] = true;
            ++decided_;
            resolving_ -= facts_[i].sent ? 1 : 0;
        } else if (results_[i].outcome != SweepResult::Outcome::kSilent ||
                   outcome != SweepResult::Outcome::kAnswered) {
            return;  // only a late answer changes a verdict
        }
        results_[i].outcome = outcome;
        results_[i].entry = facts_[i].entry;
    }

    void Report() const {
        if (settings_.progress) {
            settings_.progress(next_, decided_);
        }
    }

    // Every address that was not decided: still resolving, or not sent.
    void Finish() {
        for (std::size_t i = 0; i < results_.size(); ++i) {
            if (!IsSettled(i)) {
                results_[i].outcome = facts_[i].sent ? SweepResult::Outcome::kUndecided
                                                     : SweepResult::Outcome::kNotSent;
                results_[i].entry = facts_[i].entry;
            }
        }
        Report();
    }

    NetworkState& state_;
    unsigned interfaceIndex_;
    int family_;
    const SweepSettings& settings_;
    NeighbourWatch watch_;
    ProbeSockets sockets_;
    std::vector<AddressFacts> facts_;
    std::vector<Clock::time_point> sentAt_;
    std::deque<std::size_t> inFlight_;  // sent to and not settled, in the order sent
    std::optional<Clock::duration> answerTime_;
    std::vector<SweepResult> results_;
    std::vector<bool> settled_;
    std::map<InetAddress, std::size_t> index_;
    std::size_t next_ = 0;       // the addresses before it were sent to
    std::size_t decided_ = 0;    // answered, silent or not sent
    std::size_t resolving_ = 0;  // sent to, not decided: the kernel is resolving them
    bool noRoom_ = false;
    std::size_t tableRoom_ = 0;
    Clock::time_point tableRoomReadAt_{};
    std::optional<Clock::time_point> tableFullUntil_;
};

}  // namespace

std::size_t NeighbourTableRoom(const NeighbourTable& table) {
    // Left free for the rest of the machine: an eighth of the table, at least 32 entries.
    const std::size_t margin = std::max<std::size_t>(32, table.limit / 8);
    return table.entries + margin >= table.limit ? 0 : table.limit - table.entries - margin;
}

std::vector<SweepResult> Sweep(NetworkState& state, unsigned interfaceIndex,
                               const std::vector<InetAddress>& addresses,
                               Clock::time_point deadline, const SweepSettings& settings) {
    if (addresses.empty()) {
        return {};
    }
    return SweepRun(state, interfaceIndex, addresses, settings).Run(deadline);
}

}  // namespace rousebeam::net
