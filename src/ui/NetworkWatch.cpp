#include "ui/NetworkWatch.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

#include "common/Exception.h"
#include "net/Destination.h"
#include "net/LocalNetworks.h"
#include "net/LocalScan.h"
#include "net/MachineStatus.h"
#include "net/NetworkState.h"
#include "net/ReverseNames.h"
#include "net/WakeReport.h"
#include "wake/MacText.h"
#include "wake/WakeDatagram.h"

namespace rousebeam {
namespace {

// One probe round at most, as long as --status gives one: a machine that sleeps is told only
// once every address of its network has failed to answer, which takes the kernel a few seconds.
constexpr auto kCheckTime = std::chrono::seconds(10);
constexpr auto kFollowPause = std::chrono::seconds(2);
constexpr auto kPausedLook = std::chrono::milliseconds(250);
// A /24 is asked in about a second; a few networks of up to kMostAddressesSwept in this.
constexpr auto kScanTime = std::chrono::seconds(30);
constexpr auto kReverseNameTime = std::chrono::milliseconds(1500);

QString Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Text(const net::InetAddress& address) {
    return Text(net::AddressText(address));
}

QString Text(const std::optional<net::InetAddress>& address) {
    return address ? Text(*address) : QString();
}

MachineSeen::Reason ReasonOf(net::StatusReason reason) {
    using From = net::StatusReason;
    using To = MachineSeen::Reason;
    switch (reason) {
        case From::kNone:
            return To::kNone;
        case From::kNoAnswerOnLink:
            return To::kNoAnswerOnLink;
        case From::kNoAnswerBehindRouter:
            return To::kNoAnswerBehindRouter;
        case From::kBroadcastBehindRouter:
            return To::kBroadcastBehindRouter;
        case From::kOffLocalNetworks:
            return To::kOffLocalNetworks;
        case From::kNoRoute:
            return To::kNoRoute;
        case From::kNameNotResolved:
            return To::kNameNotResolved;
        case From::kNameTimedOut:
            return To::kNameTimedOut;
        case From::kBadMac:
            return To::kUnusableMac;
        case From::kIpv6Broadcast:
            return To::kIpv6Subnet;
        case From::kInterfaceDown:
            return To::kInterfaceDown;
        case From::kNetworkTooLarge:
            return To::kNetworkTooLarge;
        case From::kNotAsked:
        case From::kStopped:
            return To::kNotAsked;
        case From::kUndecided:
            return To::kUndecided;
    }
    return To::kNotAsked;
}

MachineSeen Seen(const net::MachineStatus& status, const std::string& subnetText) {
    MachineSeen seen;
    switch (status.state) {
        case net::MachineState::kUp:
            seen.state = MachineSeen::State::kAwake;
            break;
        case net::MachineState::kDown:
            seen.state = MachineSeen::State::kAsleep;
            break;
        case net::MachineState::kUnknown:
            seen.state = MachineSeen::State::kCannotTell;
            break;
    }
    switch (status.evidence) {
        case net::StatusEvidence::kPortUnreachable:
            seen.proof = MachineSeen::Proof::kPortUnreachable;
            break;
        case net::StatusEvidence::kEchoReply:
            seen.proof = MachineSeen::Proof::kEchoReply;
            break;
        case net::StatusEvidence::kTcpAnswer:
            seen.proof = MachineSeen::Proof::kTcpAnswer;
            break;
        case net::StatusEvidence::kNone:
        case net::StatusEvidence::kNeighbourConfirmed:
            seen.proof = MachineSeen::Proof::kNeighbour;
            break;
    }
    seen.reason = ReasonOf(status.reason);
    // What a user saved is what names the Subnet in a reason; what answered names an awake one.
    seen.address = status.state == net::MachineState::kUp && status.address ? Text(*status.address)
                                                                            : Text(subnetText);
    seen.interfaceName = Text(status.interfaceName);
    seen.network = status.networkText ? Text(*status.networkText) : QString();
    seen.router = Text(status.gateway);
    seen.detail = Text(status.resolverMessage);
    seen.answeredAgo = status.answeredAgo.value_or(std::chrono::milliseconds(0));
    return seen;
}

MachineSeen CheckOne(net::NetworkState& state, const WatchedMachine& machine,
                     std::stop_token stop) {
    const std::vector<net::MachineStatus> statuses =
        net::CheckStatus(state, {{machine.name.toStdString(), machine.macText, machine.subnetText}},
                         net::Clock::now() + kCheckTime, std::move(stop));
    return Seen(statuses.front(), machine.subnetText);
}

WakeSeen::Kind KindOf(net::Destination::Kind kind) {
    using From = net::Destination::Kind;
    using To = WakeSeen::Kind;
    switch (kind) {
        case From::kLimitedBroadcast:
            return To::kLimitedBroadcast;
        case From::kDirectedBroadcast:
            return To::kDirectedBroadcast;
        case From::kSingleHost:
            return To::kSingleHost;
        case From::kBehindRouter:
            return To::kBehindRouter;
        case From::kThisMachine:
            return To::kThisMachine;
        case From::kMulticast:
            return To::kMulticast;
        case From::kUnreachable:
            break;
    }
    return To::kUnreachable;
}

// The window has no --interface: what it can offer is a Subnet to save.
QStringList BroadcastsOf(const std::vector<net::WakeSuggestion>& suggestions) {
    QStringList broadcasts;
    for (const net::WakeSuggestion& suggestion : suggestions) {
        if (suggestion.kind == net::WakeSuggestion::Kind::kDirectedBroadcast &&
            suggestion.address && !broadcasts.contains(Text(*suggestion.address))) {
            broadcasts << Text(*suggestion.address);
        }
    }
    return broadcasts;
}

WakeSeen Seen(const net::WakeReport& report, const net::Delivery& delivery) {
    WakeSeen seen;
    seen.kind = KindOf(report.where.kind);
    seen.address = Text(report.where.address);
    seen.port = kWakePort;
    seen.interfaceName = Text(report.where.interfaceName);
    seen.network = report.where.network ? Text(net::NetworkText(*report.where.network)) : QString();
    seen.router = Text(report.where.gateway);
    for (const net::WakeWarning& warning : report.warnings) {
        WakeSeen::Warning shown;
        shown.kind = warning.kind == net::WakeWarning::Kind::kLimitedBroadcastOneOfSeveral
                         ? WakeSeen::Warning::Kind::kLimitedBroadcastLeavesByOne
                         : WakeSeen::Warning::Kind::kBehindRouter;
        shown.interfaceName = Text(warning.interfaceName);
        shown.router = Text(warning.gateway);
        shown.broadcasts = BroadcastsOf(warning.suggestions);
        seen.warnings.push_back(std::move(shown));
    }
    seen.nextHop = Text(delivery.nextHop);
    switch (delivery.kind) {
        case net::Delivery::Kind::kLeft:
            seen.delivery = WakeSeen::Delivery::kLeft;
            seen.nextHopMac = delivery.mac ? Text(MacNotation(*delivery.mac)) : QString();
            break;
        case net::Delivery::Kind::kDropped:
            seen.delivery = WakeSeen::Delivery::kDropped;
            seen.dropSuggestions = BroadcastsOf(delivery.suggestions);
            break;
        case net::Delivery::Kind::kUndecided:
            seen.delivery = WakeSeen::Delivery::kUndecided;
            break;
        case net::Delivery::Kind::kNotWatched:
            seen.delivery = WakeSeen::Delivery::kNotWatched;
            break;
    }
    return seen;
}

ScanEnd::NotAsked::Reason ReasonOf(net::NotAskedReason reason) {
    using From = net::NotAskedReason;
    using To = ScanEnd::NotAsked::Reason;
    switch (reason) {
        case From::kNoLocalNetwork:
            return To::kNoLocalNetwork;
        case From::kInterfaceDown:
            return To::kInterfaceDown;
        case From::kTooLarge:
            return To::kTooLarge;
        case From::kTableFull:
            return To::kTableFull;
        case From::kStopped:
            return To::kStopped;
        case From::kTimedOut:
            break;
    }
    return To::kTimedOut;
}

std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const Exception& exception) {
        return exception.Message();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return {};
    }
}

}  // namespace

struct NetworkWatch::Job {
    bool forMachine = false;
    std::jthread thread;
};

NetworkWatch::NetworkWatch(QObject* parent) : QObject(parent) {}

NetworkWatch::~NetworkWatch() {
    StopAll();
    // Each thread ends at its next look at the stop request; the jthreads join as they go.
    jobs_.clear();
}

template <class Deliver>
void NetworkWatch::Post(Deliver&& deliver) {
    // The watch is the context: once it is gone, nothing that was posted runs.
    QMetaObject::invokeMethod(this, std::forward<Deliver>(deliver), Qt::QueuedConnection);
}

template <class Work>
void NetworkWatch::Start(bool forMachine, Work work) {
    auto job = std::make_unique<Job>();
    Job* started = job.get();
    started->forMachine = forMachine;
    jobs_.push_back(std::move(job));
    started->thread = std::jthread([this, started, work = std::move(work)](std::stop_token stop) {
        try {
            work(stop);
        } catch (...) {
            // A check that fails says nothing; the next one asks again.
        }
        Post([this, started] { Finished(started); });
    });
}

void NetworkWatch::Finished(Job* job) {
    // The thread has nothing left but its return: the join is at once.
    std::erase_if(jobs_, [job](const std::unique_ptr<Job>& owned) { return owned.get() == job; });
}

void NetworkWatch::StopJobs(bool forMachine) {
    for (const std::unique_ptr<Job>& job : jobs_) {
        if (job->forMachine == forMachine)
            job->thread.request_stop();
    }
}

void NetworkWatch::StopAll() {
    for (const std::unique_ptr<Job>& job : jobs_)
        job->thread.request_stop();
}

void NetworkWatch::CheckMachine(const WatchedMachine& machine) {
    ForgetMachine();
    const std::uint64_t generation = machineGeneration_;
    Start(true, [this, machine, generation](std::stop_token stop) {
        net::NetworkState state;
        MachineSeen seen = CheckOne(state, machine, stop);
        if (stop.stop_requested())
            return;
        Post([this, generation, seen = std::move(seen)] {
            if (generation == machineGeneration_)
                emit machineSeen(seen);
        });
    });
}

void NetworkWatch::FollowWake(const WatchedMachine& machine, const Ipv4Address& sentTo) {
    ForgetMachine();
    const std::uint64_t generation = machineGeneration_;
    Start(true, [this, machine, sentTo, generation](std::stop_token stop) {
        const auto start = net::Clock::now();
        const auto end = start + kWakeFollowed;
        net::NetworkState state;
        const net::InetAddress address = net::InetAddress::FromIpv4(sentTo);
        const net::WakeReport report = net::ReportWake(state, address, 0);
        // Where it went at once; what became of it once the kernel knows.
        Post([this, generation, seen = Seen(report, net::Delivery{})] {
            if (generation == machineGeneration_)
                emit wakeSeen(seen);
        });
        // The handler has sent already; the watch sees what became of it.
        const net::Delivery delivery = net::WatchDelivery(
            state, report.where, [] {}, net::Clock::now() + net::kDeliveryWatchTime, stop);
        if (stop.stop_requested())
            return;
        if (delivery.kind == net::Delivery::Kind::kLeft ||
            delivery.kind == net::Delivery::Kind::kDropped) {
            Post([this, generation, seen = Seen(report, delivery)] {
                if (generation == machineGeneration_)
                    emit wakeSeen(seen);
            });
        }
        std::mutex pause;
        std::condition_variable_any resumed;
        while (!stop.stop_requested() && net::Clock::now() < end) {
            if (paused_.load()) {
                // Minimised: nothing is asked, though the two minutes still run.
                std::unique_lock lock(pause);
                resumed.wait_until(lock, stop, std::min(end, net::Clock::now() + kPausedLook),
                                   [] { return false; });
                continue;
            }
            MachineSeen seen = CheckOne(state, machine, stop);
            if (stop.stop_requested())
                return;
            if (seen.state == MachineSeen::State::kAwake) {
                const auto after =
                    std::chrono::duration_cast<std::chrono::seconds>(net::Clock::now() - start);
                Post([this, generation, seen = std::move(seen), after] {
                    if (generation == machineGeneration_)
                        emit wakeAnswered(seen, after);
                });
                return;
            }
            std::unique_lock lock(pause);
            resumed.wait_until(lock, stop, std::min(end, net::Clock::now() + kFollowPause),
                               [] { return false; });
        }
        if (stop.stop_requested())
            return;
        Post([this, generation] {
            if (generation == machineGeneration_)
                emit wakeUnanswered();
        });
    });
}

void NetworkWatch::SetPaused(bool paused) {
    paused_.store(paused);
}

void NetworkWatch::ForgetMachine() {
    ++machineGeneration_;
    StopJobs(true);
}

bool NetworkWatch::MachineBusy() const {
    return std::any_of(jobs_.begin(), jobs_.end(), [](const std::unique_ptr<Job>& job) {
        return job->forMachine && !job->thread.get_stop_token().stop_requested();
    });
}

void NetworkWatch::StartScan() {
    ++scanGeneration_;
    StopJobs(false);
    const std::uint64_t generation = scanGeneration_;
    Start(false, [this, generation](std::stop_token stop) {
        ScanEnd end;
        std::vector<net::InetAddress> found;
        try {
            net::NetworkState state;
            const std::vector<net::LocalNetwork> networks = net::LocalNetworks(state, std::nullopt);
            net::ScanCallbacks callbacks;
            callbacks.found = [&](const net::FoundHost& host) {
                found.push_back(host.address);
                ScannedHost shown;
                shown.address = Text(host.address);
                shown.mac = Text(MacNotation(host.mac));
                shown.interfaceName = Text(host.network.interfaceName);
                net::InterfaceAddress network;
                network.address = host.network.own;
                network.prefixLength = host.network.prefixLength;
                shown.broadcast = Text(net::BroadcastOf(network));
                Post([this, generation, shown = std::move(shown)] {
                    if (generation == scanGeneration_)
                        emit hostFound(shown);
                });
            };
            callbacks.progress = [&](const net::ScanProgress& progress) {
                Post([this, generation, asked = progress.decided, total = progress.total] {
                    if (generation == scanGeneration_)
                        emit scanProgress(asked, total);
                });
            };
            const net::ScanResult result = net::ScanLocalNetworks(
                state, networks, net::Clock::now() + kScanTime, stop, callbacks);
            for (const net::NotAsked& notAsked : result.notAsked) {
                ScanEnd::NotAsked shown;
                shown.reason = ReasonOf(notAsked.reason);
                if (notAsked.network) {
                    shown.network = Text(notAsked.network->Text());
                    shown.interfaceName = Text(notAsked.network->interfaceName);
                }
                shown.addresses = notAsked.addresses;
                end.notAsked.push_back(std::move(shown));
            }
        } catch (...) {
            end.failure = Text(FailureText(std::current_exception()));
        }
        Post([this, generation, end] {
            if (generation == scanGeneration_)
                emit scanEnded(end);
        });
        if (found.empty() || stop.stop_requested())
            return;
        // Names come last: a lookup can take as long as the resolver likes, and the table is
        // useful without them.
        const std::vector<std::string> names =
            net::ReverseNames(found, net::Clock::now() + kReverseNameTime, stop);
        for (std::size_t i = 0; i < found.size() && i < names.size(); ++i) {
            if (names[i].empty())
                continue;
            Post([this, generation, address = Text(found[i]), name = Text(names[i])] {
                if (generation == scanGeneration_)
                    emit hostNamed(address, name);
            });
        }
    });
}

void NetworkWatch::StopScan() {
    StopJobs(false);
}

}  // namespace rousebeam
