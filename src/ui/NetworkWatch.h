#pragma once

// The window's one way to the network. Each request runs the network layer on a thread of its
// own; what it finds comes back to the GUI thread as a signal, and only while it still belongs to
// the machine the window shows (or to the scan still running): a newer request of the same kind
// makes the older one's answers stale and asks its thread to stop. Destroying the watch stops
// every thread and joins them all before it returns.

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "net/LocalScan.h"
#include "net/MachineStatus.h"
#include "net/WakeReport.h"
#include "wake/HostAddress.h"

namespace rousebeam {

// A machine as the window shows it: the texts a wake sends.
struct WatchedMachine {
    QString name;
    std::string macText;     // as the MAC field shows it
    std::string subnetText;  // the bytes the wake sends to
};

// What one check found for a machine.
struct MachineSeen {
    using Reason = net::StatusReason;
    net::MachineState state = net::MachineState::kUnknown;
    net::StatusEvidence proof = net::StatusEvidence::kNone;
    Reason reason = Reason::kNone;
    QString address;        // the address that answered, or the Subnet's address
    QString interfaceName;  // the interface it answered on, or its network is on
    QString network;        // "192.0.2.0/24"
    QString router;         // the gateway, behind a router
    QString detail;         // the resolver's message
    std::chrono::milliseconds answeredAgo{0};
};

// Where one wake went, and what may stop it.
struct WakeSeen {
    using Kind = net::Destination::Kind;
    using Delivery = net::Delivery::Kind;
    struct Warning {
        enum class Kind {
            kLimitedBroadcastLeavesByOne,  // by one network of several
            kBehindRouter,
        };
        Kind kind = Kind::kBehindRouter;
        QString interfaceName;
        QString router;
        // Directed broadcasts that would reach what the wake did not: "192.0.2.255".
        QStringList broadcasts;
    };
    Kind kind = Kind::kUnreachable;
    QString address;
    int port = 0;
    QString interfaceName;
    QString network;
    QString router;
    std::vector<Warning> warnings;
    Delivery delivery = Delivery::kNotWatched;
    QString nextHop;
    QString nextHopMac;
    QStringList dropSuggestions;  // directed broadcasts that would reach it
};

// One host a scan found.
struct ScannedHost {
    QString address;
    QString mac;        // in the window's notation
    QString broadcast;  // of the network it answered on
};

// How a scan ended: complete unless some addresses were not asked.
struct ScanEnd {
    struct NotAsked {
        using Reason = net::NotAskedReason;
        Reason reason = Reason::kTimedOut;
        QString network;  // "192.0.2.0/24"
        QString interfaceName;
        quint64 addresses = 0;
    };
    std::vector<NotAsked> notAsked;
    QString failure;  // the kernel's own words when it would not answer
};

class NetworkWatch : public QObject {
    Q_OBJECT

public:
    // How long a wake is followed.
    static constexpr std::chrono::seconds kWakeFollowed{120};

    explicit NetworkWatch(QObject* parent = nullptr);
    ~NetworkWatch() override;

    // One probe round for the machine; ends what ran for another machine.
    void CheckMachine(const WatchedMachine& machine);
    // Describes where the wake just sent to `sentTo` went, then asks every few seconds until
    // the machine answers or kWakeFollowed has passed; ends what ran for the machine before.
    void FollowWake(const WatchedMachine& machine, const Ipv4Address& sentTo);
    // Ends the checks and the following of the machine; their answers are dropped.
    void ForgetMachine();
    bool MachineBusy() const;
    // While paused, a followed wake asks nothing; the window is minimised.
    void SetPaused(bool paused);

    // Scans the local networks as the command's --scan does; ends the scan before.
    void StartScan();
    // Its end still comes, saying what was not asked.
    void StopScan();
    // Asks every thread to end at once; the destructor joins them.
    void StopAll();

signals:
    void machineSeen(const rousebeam::MachineSeen& seen);
    void wakeSeen(const rousebeam::WakeSeen& seen);
    void wakeAnswered(const rousebeam::MachineSeen& seen, std::chrono::seconds after);
    void wakeUnanswered();
    void hostFound(const rousebeam::ScannedHost& host);
    // The reverse names of the hosts found, once the sweep is over: address, name.
    void hostNamed(const QString& address, const QString& name);
    void scanProgress(quint64 asked, quint64 total);
    void scanEnded(const rousebeam::ScanEnd& end);

private:
    struct Job;
    // Ends the jobs of the kind and runs work(stop, job) on a thread of its own.
    template <class Work>
    void Start(bool forMachine, Work work);
    void Finished(Job* job);
    void StopJobs(bool forMachine);

    // Emits the signal on the GUI thread later, unless a newer request of the job's kind has
    // made it stale by then or the watch is gone.
    template <class Signal, class... Args>
    void Emit(const Job& job, Signal signal, Args... args);

    std::list<std::unique_ptr<Job>> jobs_;
    std::atomic<bool> paused_{false};
    std::uint64_t machineGeneration_ = 0;
    std::uint64_t scanGeneration_ = 0;
};

}  // namespace rousebeam
