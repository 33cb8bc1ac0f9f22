/*
 * Runs each network request of the window on a jthread held by a Job in jobs_, and posts its
 * results back to the watch's thread as queued calls that drop themselves once that Job's
 * generation is no longer current for its kind. Start raises the kind's counter and asks older
 * jobs of that kind to stop before it launches the new thread. Finished, posted when a worker
 * returns, removes the Job, and removing it joins the thread. The helpers in the anonymous
 * namespace turn network-layer reports into the QString structs the signals carry.
 */
#include "ui/NetworkWatch.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

#include "common/Exception.h"
#include "net/NetworkState.h"
#include "net/ReverseNames.h"
#include "wake/MacText.h"
#include "wake/WakeDatagram.h"

namespace rousebeam {
namespace {

// One probe round at most, as long as --status gives one: a machine that sleeps is told only
// once every address of its network has failed to answer, which takes the kernel a few seconds.
constexpr auto kCheckTime = std::chrono::seconds(10);
// The wait between checks while a wake is followed, so checks start at least this far apart; each
// check itself may take up to kCheckTime.
constexpr auto kFollowPause = std::chrono::seconds(2);
// How often a paused follow looks at paused_ again, so restoring the window resumes checking
// within a quarter second.
constexpr auto kPausedLook = std::chrono::milliseconds(250);
// A /24 is asked in about a second; a few networks of up to kMostAddressesSwept in this.
constexpr auto kScanTime = std::chrono::seconds(30);
// One deadline for the reverse lookup of all hosts found, which starts only after scanEnded has
// been posted.
constexpr auto kReverseNameTime = std::chrono::milliseconds(1500);

// Decodes the bytes as UTF-8, using the string's size rather than a terminator.
QString Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Text(const net::InetAddress& address) {
    return Text(net::AddressText(address));
}

// An empty optional gives a null QString, so absent fields show as nothing.
template <class T>
QString Text(const std::optional<T>& value) {
    return value ? Text(*value) : QString();
}

MachineSeen Seen(const net::MachineStatus& status, const std::string& subnetText) {
    MachineSeen seen;
    seen.state = status.state;
    seen.proof = status.evidence;
    seen.reason = status.reason;
    // What a user saved is what names the Subnet in a reason; what answered names an awake one.
    seen.address = status.state == net::MachineState::kUp && status.address ? Text(*status.address)
                                                                            : Text(subnetText);
    seen.interfaceName = Text(status.interfaceName);
    seen.network = Text(status.networkText);
    seen.router = Text(status.gateway);
    seen.detail = Text(status.resolverMessage);
    // A missing answeredAgo becomes zero, the same value as an answer just now.
    seen.answeredAgo = status.answeredAgo.value_or(std::chrono::milliseconds(0));
    return seen;
}

// Probes one machine with a deadline kCheckTime from now; the stop token lets a newer request cut
// the probe short.
MachineSeen CheckOne(net::NetworkState& state, const WatchedMachine& machine,
                     std::stop_token stop) {
    const std::vector<net::MachineStatus> statuses =
        net::CheckStatus(state, {{machine.name.toStdString(), machine.macText, machine.subnetText}},
                         net::Clock::now() + kCheckTime, std::move(stop));
    return Seen(statuses.front(), machine.subnetText);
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
    seen.kind = report.where.kind;
    seen.address = Text(report.where.address);
    seen.port = kWakePort;
    seen.interfaceName = Text(report.where.interfaceName);
    seen.network = report.where.network
                       ? Text(net::NetworkText(
                             {report.where.network->address, report.where.network->prefixLength}))
                       : QString();
    seen.router = Text(report.where.gateway);
    for (const net::WakeWarning& warning : report.warnings) {
        WakeSeen::Warning shown;
        // Every warning kind other than kLimitedBroadcastOneOfSeveral is shown as kBehindRouter.
        shown.kind = warning.kind == net::WakeWarning::Kind::kLimitedBroadcastOneOfSeveral
                         ? WakeSeen::Warning::Kind::kLimitedBroadcastLeavesByOne
                         : WakeSeen::Warning::Kind::kBehindRouter;
        shown.interfaceName = Text(warning.interfaceName);
        shown.router = Text(warning.gateway);
        shown.broadcasts = BroadcastsOf(warning.suggestions);
        seen.warnings.push_back(std::move(shown));
    }
    seen.nextHop = Text(delivery.nextHop);
    seen.delivery = delivery.kind;
    // The next hop's MAC is filled only when the delivery learned one; otherwise it stays empty.
    if (delivery.mac) {
        seen.nextHopMac = Text(MacNotation(*delivery.mac));
    }
    seen.dropSuggestions = BroadcastsOf(delivery.suggestions);
    return seen;
}

// Rethrows to read the message: the program's Exception gives Message(), other standard exceptions
// give what(), and anything else gives an empty text, so ScanEnd.failure is then empty too.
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

// Owned through unique_ptr so its address stays fixed for the worker lambda and for Finished;
// forMachine picks the counter that generation is compared with.
struct NetworkWatch::Job {
    bool forMachine = false;
    std::uint64_t generation = 0;
    std::jthread thread;
};

NetworkWatch::NetworkWatch(QObject* parent) : QObject(parent) {}

NetworkWatch::~NetworkWatch() {
    // Asking every thread to stop first lets them all wind down together; without it, each
    // jthread's destructor would request its stop only at its own join, one after another.
    StopAll();
    // Each thread ends at its next look at the stop request; the jthreads join as they go.
    jobs_.clear();
}

// Arguments are moved into the posted lambda because the worker's locals are gone by the time it
// runs. The generation is compared when the call is handled, so an answer posted with generation 3
// is dropped if a newer request has raised the counter to 4 before the call runs.
template <class Signal, class... Args>
void NetworkWatch::Emit(const Job& job, Signal signal, Args... args) {
    // The watch is the context: once it is gone, nothing that was posted runs.
    QMetaObject::invokeMethod(
        this,
        [this, forMachine = job.forMachine, generation = job.generation, signal,
         ... args = std::move(args)] {
            if (generation == (forMachine ? machineGeneration_ : scanGeneration_))
                (this->*signal)(args...);
        },
        Qt::QueuedConnection);
}

template <class Work>
void NetworkWatch::Start(bool forMachine, Work work) {
    std::uint64_t& generation = forMachine ? machineGeneration_ : scanGeneration_;
    // Raised before anything else, so answers already queued by older jobs of this kind are stale
    // from now on.
    ++generation;
    StopJobs(forMachine);
    // The Job is listed before its thread starts, because the lambda captures its pointer and
    // Finished looks it up in jobs_.
    jobs_.push_back(std::make_unique<Job>(Job{forMachine, generation, {}}));
    Job* started = jobs_.back().get();
    started->thread = std::jthread([this, started, work = std::move(work)](std::stop_token stop) {
        try {
            work(stop, *started);
        } catch (...) {
            // A check that fails says nothing; the next one asks again.
        }
        // Posted even after work threw, so every Job leaves jobs_; if the watch is gone, the call
        // is discarded and the destructor has already cleared the list.
        QMetaObject::invokeMethod(
            this, [this, started] { Finished(started); }, Qt::QueuedConnection);
    });
}

// Runs on the watch's thread; erasing destroys the jthread, which joins a thread that has only its
// return left.
void NetworkWatch::Finished(Job* job) {
    // The thread has nothing left but its return: the join is at once.
    std::erase_if(jobs_, [job](const std::unique_ptr<Job>& owned) { return owned.get() == job; });
}

// Only requests a stop; the Job stays in jobs_ until its Finished call arrives.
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
    // Each job builds its own NetworkState, so no state is shared between threads.
    Start(true, [this, machine](std::stop_token stop, const Job& job) {
        net::NetworkState state;
        MachineSeen seen = CheckOne(state, machine, stop);
        // A stopped check posts nothing; Emit's generation test would drop it anyway.
        if (!stop.stop_requested())
            Emit(job, &NetworkWatch::machineSeen, std::move(seen));
    });
}

void NetworkWatch::FollowWake(const WatchedMachine& machine, const Ipv4Address& sentTo) {
    Start(true, [this, machine, sentTo](std::stop_token stop, const Job& job) {
        const auto start = net::Clock::now();
        // The end is fixed from the start of following, so time spent paused counts toward
        // kWakeFollowed.
        const auto end = start + kWakeFollowed;
        net::NetworkState state;
        const net::InetAddress address = net::InetAddress::FromIpv4(sentTo);
        const net::WakeReport report = net::ReportWake(state, address, 0);
        // Where it went at once; what became of it once the kernel knows.
        Emit(job, &NetworkWatch::wakeSeen, Seen(report, net::Delivery{}));
        // The handler has sent already; the watch sees what became of it.
        const net::Delivery delivery = net::WatchDelivery(
            state, report.where, [] {}, net::Clock::now() + net::kDeliveryWatchTime, stop);
        if (stop.stop_requested())
            return;
        // Other delivery outcomes post nothing more, so the first report stands.
        if (delivery.kind == net::Delivery::Kind::kLeft ||
            delivery.kind == net::Delivery::Kind::kDropped) {
            Emit(job, &NetworkWatch::wakeSeen, Seen(report, delivery));
        }
        std::mutex pause;
        std::condition_variable_any resumed;
        // The predicate is always false, so a rest ends only at its deadline or on a stop request,
        // which the stop-token overload of wait_until answers at once; std::min keeps any rest
        // from passing end.
        const auto rest = [&](net::Clock::duration time) {
            std::unique_lock lock(pause);
            resumed.wait_until(lock, stop, std::min(end, net::Clock::now() + time),
                               [] { return false; });
        };
        while (!stop.stop_requested() && net::Clock::now() < end) {
            if (paused_.load()) {
                rest(kPausedLook);  // minimised: nothing is asked, though the two minutes still run
                continue;
            }
            MachineSeen seen = CheckOne(state, machine, stop);
            if (stop.stop_requested())
                return;
            if (seen.state == net::MachineState::kUp) {
                // Whole seconds since following began, truncated: 37.8 s after the start gives 37.
                const auto after =
                    std::chrono::duration_cast<std::chrono::seconds>(net::Clock::now() - start);
                Emit(job, &NetworkWatch::wakeAnswered, std::move(seen), after);
                return;
            }
            rest(kFollowPause);
        }
        // Only a follow that ran out its time, not one that was stopped, reports no answer.
        if (!stop.stop_requested())
            Emit(job, &NetworkWatch::wakeUnanswered);
    });
}

void NetworkWatch::SetPaused(bool paused) {
    // Atomic because the follow thread reads it while the window sets it.
    paused_.store(paused);
}

void NetworkWatch::ForgetMachine() {
    // Raising the counter without starting a job makes every queued machine answer stale.
    ++machineGeneration_;
    StopJobs(true);
}

// Jobs already asked to stop stay in jobs_ until Finished, but they do not count as busy.
bool NetworkWatch::MachineBusy() const {
    return std::any_of(jobs_.begin(), jobs_.end(), [](const std::unique_ptr<Job>& job) {
        return job->forMachine && !job->thread.get_stop_token().stop_requested();
    });
}

void NetworkWatch::StartScan() {
    Start(false, [this](std::stop_token stop, const Job& job) {
        ScanEnd end;
        std::vector<net::InetAddress> found;
        // The try sits inside the work so a failure still reaches scanEnded as text; Start's own
        // catch would swallow it silently.
        try {
            net::NetworkState state;
            const std::vector<net::LocalNetwork> networks = net::LocalNetworks(state, std::nullopt);
            net::ScanCallbacks callbacks;
            callbacks.found = [&](const net::FoundHost& host) {
                // Kept for the reverse lookup after the sweep.
                found.push_back(host.address);
                const net::LocalNetwork& network = host.network;
                Emit(job, &NetworkWatch::hostFound,
                     ScannedHost{Text(host.address), Text(MacNotation(host.mac)),
                                 Text(net::DirectedBroadcast(network.own, network.prefixLength))});
            };
            callbacks.progress = [&](const net::ScanProgress& progress) {
                Emit(job, &NetworkWatch::scanProgress, progress.decided, progress.total);
            };
            const net::ScanResult result = net::ScanLocalNetworks(
                state, networks, net::Clock::now() + kScanTime, stop, callbacks);
            for (const net::NotAsked& notAsked : result.notAsked) {
                ScanEnd::NotAsked shown;
                shown.reason = notAsked.reason;
                if (notAsked.network) {
                    shown.network = Text(
                        net::NetworkText({notAsked.network->base, notAsked.network->prefixLength}));
                    shown.interfaceName = Text(notAsked.network->interfaceName);
                }
                shown.addresses = notAsked.addresses;
                end.notAsked.push_back(std::move(shown));
            }
        } catch (...) {
            end.failure = Text(FailureText(std::current_exception()));
        }
        Emit(job, &NetworkWatch::scanEnded, end);
        // Names are looked up only when hosts were found and no stop was requested.
        if (found.empty() || stop.stop_requested())
            return;
        // Names come last: a lookup can take as long as the resolver likes, and the table is
        // useful without them.
        const std::vector<std::string> names =
            net::ReverseNames(found, net::Clock::now() + kReverseNameTime, stop);
        // Names pair with addresses by index, bounded by both lengths; empty names are skipped.
        for (std::size_t i = 0; i < found.size() && i < names.size(); ++i) {
            if (!names[i].empty())
                Emit(job, &NetworkWatch::hostNamed, Text(found[i]), Text(names[i]));
        }
    });
}

void NetworkWatch::StopScan() {
    // The generation is left alone, so the stopped scan's scanEnded still arrives.
    StopJobs(false);
}

}  // namespace rousebeam
