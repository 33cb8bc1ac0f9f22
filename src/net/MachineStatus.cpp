/*
 * Checks whether saved machines are up, with one StatusCheck per call of CheckStatus. Run
 * subscribes to neighbour changes and resolves every Subnet text side by side. It then alternates
 * Probe and Wait until every verdict is final, the deadline passes or stop is requested, and a
 * last DecideAll(true) makes every verdict final. Each admitted machine is placed, given addresses
 * from its Subnet and the neighbour table, and may get a sweep of its network; each address has
 * one Candidate shared by every machine probing it, and DecideStatus turns what the Candidates saw
 * into verdicts.
 */
#include "net/MachineStatus.h"

#include <linux/neighbour.h>
#include <sys/socket.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "net/AddressProbe.h"
#include "net/Destination.h"
#include "net/NeighbourWatch.h"
#include "net/Resolver.h"
#include "net/StatusDecision.h"
#include "net/SweepWorker.h"
#include "wake/MacText.h"

namespace rousebeam::net {
namespace {

// The probes of an address that has not answered go again this often: a lost datagram or a
// rate-limited ICMP answer is then only a second late.
constexpr auto kSendEvery = std::chrono::milliseconds(1000);
// Behind a router nothing tells of a host that is away but silence (or the router's own ICMP
// host unreachable, which comes after its address resolution failed, in about 3 s).
constexpr auto kAnswerTimeBehindRouter = std::chrono::milliseconds(3000);
// A network whose machines all have an address to probe is swept only if they have not all
// answered by then: a machine that is up spares its network a sweep.
constexpr auto kSweepGrace = std::chrono::milliseconds(150);

// One machine's progress through the check. Its index in machines_ is its index in the inputs and
// in the Subnet list given to Resolutions, which is how Admit finds it; verdict is recomputed by
// each DecideAll until it is final.
struct Machine {
    MachineToCheck input;
    MacAddress mac{};
    Placement placement = Placement::kOnLink;
    std::optional<InetAddress> subnetAddress;
    std::optional<LocalNetwork> network;  // on a local network
    std::optional<InetAddress> gateway;
    std::string interfaceName;
    std::string resolverMessage;
    std::vector<InetAddress> addresses;  // to probe
    bool resolved = false;               // its Subnet resolved, or failed to
    // Set when the Subnet names a whole local network (its base, its directed broadcast or the
    // limited broadcast), so the machine can only be found by its MAC.
    bool needsSweep = false;
    StatusVerdict verdict;
};

// One address that is probed, for every machine that may be there.
struct Candidate {
    // Kept once per address in candidates_, so two machines with the same address share its probe
    // and its entry. onLink is set by the first machine to add it and not changed after.
    explicit Candidate(const InetAddress& address, std::optional<std::uint16_t> tcpPort)
        : probe(address, tcpPort) {}
    bool Answered() const { return probe.heard() == AddressProbe::Heard::kAnswered; }
    AddressProbe probe;
    bool onLink = false;
    std::optional<Neighbour> entry;  // as last seen
    bool confirmed = false;          // the kernel confirmed it during the check
    bool failed = false;             // its address resolution failed during the check
    Clock::time_point confirmedAt{};
    // A zero time point means never sent; Observe and DecideAll test it as a flag.
    Clock::time_point firstSent{};
};

void AddAddress(Machine& machine, const InetAddress& address) {
    if (std::ranges::find(machine.addresses, address) == machine.addresses.end()) {
        machine.addresses.push_back(address);
    }
}

// An entry of the table that ties the machine's MAC to an address, even an old one, says where
// to probe it first.
void AddKnownAddresses(Machine& machine, const std::vector<Neighbour>& entries) {
    // Only machines placed on link that also have a local network go on; an IPv6 host on its link
    // is kOnLink but has no network and stops here.
    if (machine.placement != Placement::kOnLink || !machine.network) {
        return;
    }
    for (const Neighbour& entry : entries) {
        // The entry must be IPv4, be on the network's own interface and carry the same MAC.
        if (entry.address.IsIpv4() && entry.interfaceIndex == machine.network->interfaceIndex &&
            entry.mac == machine.mac && HasValidAddress(entry)) {
            AddAddress(machine, entry.address);
        }
    }
}

bool LooksLikeBroadcast(const InetAddress& address) {
    // A router's far network has a prefix this machine cannot know: its .255 and .0 addresses
    // are taken for its broadcast and network address, which no host answers for.
    return address.IsIpv4() && (address.bytes[3] == 255 || address.bytes[3] == 0);
}

// settings_ is held by reference, so the StatusSettings must outlive the object; CheckStatus keeps
// it alive for the whole call.
class StatusCheck {
public:
    StatusCheck(NetworkState& state, Clock::time_point deadline, std::stop_token stop,
                const StatusSettings& settings)
        : state_(state), deadline_(deadline), stop_(std::move(stop)), settings_(settings) {}

    std::vector<MachineStatus> Run(const std::vector<MachineToCheck>& inputs);

private:
    void Place(Machine& machine, const Resolution& resolution);
    void PlaceOnLink(Machine& machine, const InetAddress& address, const LocalNetwork& network);
    void PlaceElsewhere(Machine& machine, const InetAddress& address);
    void Admit(std::vector<std::pair<std::size_t, Resolution>> ended);
    void PlanSweep(const Machine& machine);
    void StartDueSweeps();
    Candidate& AddCandidate(const InetAddress& address, bool onLink);
    void Probe();
    void Wait();
    void Observe(const Neighbour& entry, bool notified);
    void TakeSweepAnswers();
    bool DecideAll(bool ended);
    ProbeSeen Seen(const Machine& machine, const InetAddress& address) const;
    MachineStatus Result(const Machine& machine) const;

    NetworkState& state_;
    Clock::time_point deadline_;
    std::stop_token stop_;
    const StatusSettings& settings_;
    Clock::time_point start_ = Clock::now();
    // The link of settings_.interfaceIndex, empty when none is chosen or FindLink finds none.
    // Place passes it to NetworkHolding and uses it as the way out for the limited broadcast.
    std::optional<Link> chosen_;
    std::vector<Machine> machines_;
    std::map<InetAddress, std::unique_ptr<Candidate>> candidates_;
    std::vector<std::unique_ptr<SweepWorker>> sweeps_;
    // Maps each network to the earliest time its sweep should start. An entry leaves when its
    // sweep starts or when no machine wants it any more.
    std::map<LocalNetwork, Clock::time_point> plannedSweeps_;  // not started yet
    std::optional<NeighbourWatch> watch_;
    std::optional<Resolutions> resolutions_;
};

std::vector<MachineStatus> StatusCheck::Run(const std::vector<MachineToCheck>& inputs) {
    if (settings_.interfaceIndex != 0) {
        chosen_ = state_.FindLink(settings_.interfaceIndex);
    }
    // Subscribed before anything is sent, so that no answer is missed.
    watch_.emplace(AF_UNSPEC);
    std::vector<std::string> subnets;
    for (const MachineToCheck& input : inputs) {
        machines_.emplace_back().input = input;
        subnets.push_back(input.subnetText);
    }
    resolutions_.emplace(subnets, deadline_);
    // Subnets that have already ended are admitted before the first probe.
    Admit(resolutions_->TakeEnded());
    // Deciding first means that machines already final on admission (a bad MAC, no route) end the
    // check without a single probe.
    while (!DecideAll(false) && Clock::now() < deadline_ && !stop_.stop_requested()) {
        Probe();
        Wait();
    }
    DecideAll(true);
    std::vector<MachineStatus> statuses;
    for (const Machine& machine : machines_) {
        statuses.push_back(Result(machine));
    }
    return statuses;
}

// Machines whose Subnet has resolved (or failed to) join the check as they come.
void StatusCheck::Admit(std::vector<std::pair<std::size_t, Resolution>> ended) {
    if (ended.empty()) {
        return;
    }
    // The table is read once per batch and used both for known addresses and for each candidate's
    // current entry.
    const std::vector<Neighbour> entries = state_.Neighbours(AF_UNSPEC);
    for (auto& [index, resolution] : ended) {
        Machine& machine = machines_[index];
        machine.resolved = true;
        // Order matters: Place puts the Subnet's address first, AddKnownAddresses appends the
        // table's, and only then can PlanSweep tell whether the machine has any address to probe.
        Place(machine, resolution);
        AddKnownAddresses(machine, entries);
        PlanSweep(machine);
        for (const InetAddress& address : machine.addresses) {
            Candidate& candidate = AddCandidate(address, machine.placement == Placement::kOnLink);
            // Its entry as it stands, so that another machine's MAC there is seen.
            const auto entry = std::ranges::find(entries, address, &Neighbour::address);
            if (entry != entries.end() && !candidate.entry) {
                candidate.entry = *entry;
            }
        }
    }
    // A sweep planned for now, by a machine without any address, starts here rather than after the
    // next Wait.
    StartDueSweeps();
}

void StatusCheck::Place(Machine& machine, const Resolution& resolution) {
    try {
        // A MAC that cannot be read decides the placement before the resolution is looked at, so
        // kBadMac wins over a name failure.
        machine.mac = DecodeMacText(MacTextToSend(machine.input.macText));
    } catch (const Exception&) {
        machine.placement = Placement::kBadMac;
        return;
    }
    if (resolution.outcome != Resolution::Outcome::kResolved) {
        machine.placement = resolution.outcome == Resolution::Outcome::kTimedOut
                                ? Placement::kNameTimedOut
                                : Placement::kNameNotResolved;
        machine.resolverMessage = resolution.message;
        return;
    }
    const InetAddress address = resolution.addresses.front();
    machine.subnetAddress = address;
    if (address.IsIpv4() && address.Ipv4() == Ipv4Address{255, 255, 255, 255}) {
        // The network the limited broadcast leaves by, as its wake would.
        std::optional<Link> through = chosen_;
        if (!through) {
            through = state_.FindLink(Describe(state_, address, 0).interfaceIndex);
        }
        const std::vector<LocalNetwork> networks =
            through ? LocalNetworks(state_, through) : std::vector<LocalNetwork>{};
        if (networks.empty()) {
            machine.placement = Placement::kNoRoute;
            return;
        }
        // Only the link's first network is taken; with the limited broadcast as its address,
        // PlaceOnLink plans a sweep instead of a probe.
        PlaceOnLink(machine, address, networks.front());
        return;
    }
    if (address.IsIpv4()) {
        // An IPv4 address on a local network is on link; anything else, IPv6 included, is placed
        // by its route.
        if (const auto network = NetworkHolding(state_, address, 32, chosen_)) {
            PlaceOnLink(machine, address, *network);
            return;
        }
    }
    PlaceElsewhere(machine, address);
}

void StatusCheck::PlaceOnLink(Machine& machine, const InetAddress& address,
                              const LocalNetwork& network) {
    machine.network = network;
    machine.interfaceName = network.interfaceName;
    if (!network.interfaceUp) {
        machine.placement = Placement::kInterfaceDown;
        return;
    }
    if (address != network.base &&
        address != DirectedBroadcast(network.base, network.prefixLength) &&
        address.Ipv4() != Ipv4Address{255, 255, 255, 255}) {
        machine.addresses.push_back(address);
        return;
    }
    // A network too large to sweep leaves the machine with nothing to probe.
    if (HostCount(network.prefixLength) > kMostAddressesSwept) {
        machine.placement = Placement::kNetworkTooLarge;
        return;
    }
    machine.needsSweep = true;
}

void StatusCheck::PlaceElsewhere(Machine& machine, const InetAddress& address) {
    const Destination where = Describe(state_, address, settings_.interfaceIndex);
    machine.interfaceName = where.interfaceName;
    machine.gateway = where.gateway;
    switch (where.kind) {
        case Destination::Kind::kUnreachable:
            machine.placement = Placement::kNoRoute;
            return;
        case Destination::Kind::kMulticast:
            machine.placement = Placement::kMulticast;
            return;
        case Destination::Kind::kLimitedBroadcast:
        case Destination::Kind::kDirectedBroadcast:
            machine.placement = Placement::kBroadcastBehindRouter;
            return;
        case Destination::Kind::kBehindRouter:
            if (LooksLikeBroadcast(address)) {
                machine.placement = Placement::kBroadcastBehindRouter;
                return;
            }
            machine.placement = Placement::kBehindRouter;
            break;
        case Destination::Kind::kThisMachine:
            machine.placement = Placement::kBehindRouter;  // answers its own probe at once
            break;
        case Destination::Kind::kSingleHost:
            machine.placement = Placement::kOnLink;  // IPv6 on its link
            break;
    }
    // Only kBehindRouter, kThisMachine and kSingleHost reach here, and their one address is
    // probed.
    machine.addresses.push_back(address);
}

// Each network once, for every machine on it that needs its MAC looked for: at once when one
// of them has no address to probe, else after a short grace.
void StatusCheck::PlanSweep(const Machine& machine) {
    // A network already being swept gets no second plan, and its running sweep serves this machine
    // too.
    if (machine.placement != Placement::kOnLink || !machine.needsSweep ||
        std::ranges::any_of(sweeps_,
                            [&](auto& sweep) { return sweep->network() == *machine.network; })) {
        return;
    }
    const Clock::time_point at =
        Clock::now() + (machine.addresses.empty() ? Clock::duration{} : kSweepGrace);
    const auto [planned, added] = plannedSweeps_.emplace(*machine.network, at);
    // emplace keeps an existing plan, and min keeps the earlier time: a plan for now plus 150 ms
    // moves to now when a machine without an address joins.
    planned->second = std::min(planned->second, at);
}

void StatusCheck::StartDueSweeps() {
    const Clock::time_point now = Clock::now();
    std::set<InetAddress> own;
    for (auto planned = plannedSweeps_.begin(); planned != plannedSweeps_.end();) {
        const LocalNetwork& network = planned->first;
        // A plan is wanted while some machine that needs the sweep has no final verdict. A plan
        // nobody wants is dropped without starting, and a wanted plan waits until its time.
        const bool wanted = std::any_of(machines_.begin(), machines_.end(), [&](auto& machine) {
            return machine.needsSweep && !machine.verdict.final && machine.network == network;
        });
        if (wanted && planned->second > now) {
            ++planned;
            continue;
        }
        if (wanted) {
            // This machine's own addresses are read at most once per call, only when a sweep
            // starts, and are handed to AddressesToSweep.
            if (own.empty()) {
                own = OwnAddresses(state_);
            }
            sweeps_.push_back(std::make_unique<SweepWorker>(network, AddressesToSweep(network, own),
                                                            deadline_, stop_));
        }
        planned = plannedSweeps_.erase(planned);
    }
}

Candidate& StatusCheck::AddCandidate(const InetAddress& address, bool onLink) {
    std::unique_ptr<Candidate>& candidate = candidates_[address];
    if (!candidate) {
        candidate = std::make_unique<Candidate>(address, settings_.tcpPort);
        candidate->onLink = onLink;
    }
    return *candidate;
}

void StatusCheck::Probe() {
    const Clock::time_point now = Clock::now();
    for (auto& [address, candidate] : candidates_) {
        // A candidate that is confirmed, failed or answered is never sent again; the others are
        // sent again once kSendEvery has passed since their last send.
        const bool decided = candidate->confirmed || candidate->failed || candidate->Answered();
        if (decided || now - candidate->probe.LastSent() < kSendEvery) {
            continue;
        }
        // Only the first send sets firstSent, and DecideAll measures the answer time from it.
        if (candidate->firstSent == Clock::time_point{}) {
            candidate->firstSent = now;
        }
        candidate->probe.Send();
    }
}

void StatusCheck::Wait() {
    std::vector<pollfd> others;
    for (const auto& [address, candidate] : candidates_) {
        const std::vector<pollfd> its = candidate->probe.Descriptors();
        others.insert(others.end(), its.begin(), its.end());
    }
    for (const auto& sweep : sweeps_) {
        others.push_back({sweep->Descriptor(), POLLIN, 0});
    }
    if (!resolutions_->AllTaken()) {
        others.push_back({resolutions_->Descriptor(), POLLIN, 0});
    }
    // Wakes at least every kSendEvery for the next resends, and sooner for the deadline or a
    // planned sweep's start.
    Clock::time_point until = std::min(deadline_, Clock::now() + kSendEvery);
    for (const auto& [network, at] : plannedSweeps_) {
        until = std::min(until, at);
    }
    const NeighbourWatch::Woken woken = watch_->Wait(
        until, stop_,
        [this](const NeighbourChange& change) {
            if (!change.removed) {
                Observe(change.entry, true);
            }
        },
        others);
    // When change notifications were lost, the whole table is read. Those entries are not
    // notified, so they update entries but confirm or fail nothing.
    if (woken == NeighbourWatch::Woken::kLost) {
        for (const Neighbour& entry : state_.Neighbours(AF_UNSPEC)) {
            Observe(entry, false);
        }
    }
    // Probe sockets are read after every wake, whatever caused it. Then sweep answers, newly ended
    // resolutions and due sweeps are handled.
    for (auto& [address, candidate] : candidates_) {
        candidate->probe.Read();
    }
    TakeSweepAnswers();
    Admit(resolutions_->TakeEnded());
    StartDueSweeps();
}

// notified: the kernel told of a change as it happened, not read from the table later.
void StatusCheck::Observe(const Neighbour& entry, bool notified) {
    InetAddress key = entry.address;
    const auto found = candidates_.find(key);
    if (found == candidates_.end() || !found->second->onLink) {
        return;
    }
    Candidate& candidate = *found->second;
    // Only a change notified after this address was first probed confirms or fails it, so a
    // REACHABLE entry left from before the check proves nothing. A reachable entry without a MAC
    // confirms nothing either.
    const bool sent = candidate.firstSent != Clock::time_point{};
    candidate.entry = entry;
    if (!notified || !sent) {
        return;
    }
    if ((entry.state & NUD_REACHABLE) != 0 && entry.mac) {
        candidate.confirmed = true;
        candidate.confirmedAt = Clock::now();
    } else if ((entry.state & NUD_FAILED) != 0) {
        candidate.failed = true;
    }
}

void StatusCheck::TakeSweepAnswers() {
    const Clock::time_point now = Clock::now();
    for (const auto& sweep : sweeps_) {
        for (const Neighbour& entry : sweep->TakeAnswers()) {
            bool wanted = false;
            for (Machine& machine : machines_) {
                // An answer matters only to machines that need the sweep and carry its MAC, and
                // the address goes to every such machine.
                if (machine.needsSweep && machine.mac == entry.mac) {
                    AddAddress(machine, entry.address);
                    wanted = true;
                }
            }
            if (!wanted) {
                continue;
            }
            Candidate& candidate = AddCandidate(entry.address, true);
            candidate.entry = entry;
            // An answer to the sweep's own question is a fresh confirmation.
            const bool fresh = (entry.state & NUD_REACHABLE) != 0 && entry.confirmedAgo &&
                               *entry.confirmedAgo <= now - start_;
            if (fresh && !candidate.confirmed) {
                candidate.confirmed = true;
                candidate.confirmedAt = now - *entry.confirmedAgo;
            }
        }
    }
}

ProbeSeen StatusCheck::Seen(const Machine& machine, const InetAddress& address) const {
    ProbeSeen seen;
    seen.address = address;
    const Candidate& candidate = *candidates_.at(address);
    if (candidate.entry) {
        seen.neighbourState = candidate.entry->state;
    }
    // An on-link entry naming another MAC makes even an answer count for another machine.
    const bool otherMac = candidate.onLink && candidate.entry && candidate.entry->mac &&
                          *candidate.entry->mac != machine.mac;
    if (candidate.Answered() || candidate.confirmed) {
        seen.state = otherMac ? ProbeSeen::State::kOtherMachine : ProbeSeen::State::kAnswered;
        // The probe's own evidence is preferred to a neighbour confirmation when both exist.
        seen.evidence =
            candidate.Answered() ? candidate.probe.evidence() : StatusEvidence::kNeighbourConfirmed;
    } else if (candidate.failed || candidate.probe.heard() == AddressProbe::Heard::kUnreachable) {
        seen.state = ProbeSeen::State::kFailed;
    }
    return seen;
}

bool StatusCheck::DecideAll(bool ended) {
    bool allFinal = true;
    const Clock::time_point now = Clock::now();
    for (Machine& machine : machines_) {
        if (machine.verdict.final) {
            continue;
        }
        if (!machine.resolved) {
            // Still with the resolver: unknown only once the time is up.
            machine.verdict.reason = StatusReason::kNameTimedOut;
            machine.verdict.final = ended;
            allFinal = allFinal && ended;
            continue;
        }
        StatusFacts facts;
        facts.placement = machine.placement;
        for (const InetAddress& address : machine.addresses) {
            facts.probes.push_back(Seen(machine, address));
            const Candidate& candidate = *candidates_.at(address);
            // answerTimeOver is overwritten for each address in turn, so it ends as the value for
            // the machine's last address: true once 3 s have passed since that address was first
            // sent.
            facts.answerTimeOver = candidate.firstSent != Clock::time_point{} &&
                                   now - candidate.firstSent >= kAnswerTimeBehindRouter;
        }
        facts.needsSweep = machine.needsSweep;
        for (const auto& sweep : sweeps_) {
            if (machine.network && sweep->network() == *machine.network) {
                facts.sweepComplete = sweep->Complete();
            }
        }
        facts.ended = ended;
        facts.stopped = stop_.stop_requested();
        // Once a verdict is final, the loop skips the machine, so the verdict is kept.
        machine.verdict = DecideStatus(facts);
        allFinal = allFinal && machine.verdict.final;
    }
    return allFinal;
}

MachineStatus StatusCheck::Result(const Machine& machine) const {
    MachineStatus status;
    status.name = machine.input.name;
    status.state = machine.verdict.state;
    status.evidence = machine.verdict.evidence;
    status.reason = machine.verdict.reason;
    status.resolverMessage = machine.resolverMessage;
    // Uses the address that decided the verdict, or else the Subnet's own address, which is empty
    // when the Subnet did not resolve.
    status.address = machine.verdict.address ? machine.verdict.address : machine.subnetAddress;
    status.interfaceName = machine.interfaceName;
    status.gateway = machine.gateway;
    status.neighbourState = machine.verdict.neighbourState;
    if (machine.network) {
        status.networkText = NetworkText({machine.network->base, machine.network->prefixLength});
    }
    if (status.state == MachineState::kUp && machine.verdict.address) {
        const Candidate& candidate = *candidates_.at(*machine.verdict.address);
        const Clock::time_point at =
            candidate.Answered() ? candidate.probe.heardAt() : candidate.confirmedAt;
        // Measured when the result is built, from the probe's answer or the confirmation time, and
        // floored: 1234.7 ms gives 1234 ms.
        status.answeredAgo = std::chrono::floor<std::chrono::milliseconds>(Clock::now() - at);
    }
    return status;
}

}  // namespace

std::vector<MachineStatus> CheckStatus(NetworkState& state,
                                       const std::vector<MachineToCheck>& machines,
                                       Clock::time_point deadline, std::stop_token stop,
                                       const StatusSettings& settings) {
    return StatusCheck(state, deadline, std::move(stop), settings).Run(machines);
}

}  // namespace rousebeam::net
