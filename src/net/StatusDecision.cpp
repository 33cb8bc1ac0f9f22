/*
 * Turns what one machine's check has seen into a verdict, in a fixed order: a placement that rules
 * out probing gives a final reason, then any answered probe makes the machine up, then a down
 * verdict whose rule depends on whether the machine is behind a router, and otherwise an open
 * unknown verdict, or, once the check has ended, Undecided's account of why it stayed unknown.
 */
#include "net/StatusDecision.h"

#include <algorithm>

namespace rousebeam::net {
namespace {

using State = ProbeSeen::State;

// Only kOnLink and kBehindRouter return nullopt, leaving the probes to decide; every other
// placement becomes a final reason by itself.
std::optional<StatusReason> ReasonOfPlacement(Placement placement) {
    switch (placement) {
        case Placement::kOnLink:
        case Placement::kBehindRouter:
            return std::nullopt;
        case Placement::kBroadcastBehindRouter:
            return StatusReason::kBroadcastBehindRouter;
        case Placement::kNoRoute:
            return StatusReason::kNoRoute;
        case Placement::kInterfaceDown:
            return StatusReason::kInterfaceDown;
        case Placement::kNetworkTooLarge:
            return StatusReason::kNetworkTooLarge;
        case Placement::kMulticast:
            return StatusReason::kIpv6Broadcast;
        case Placement::kBadMac:
            return StatusReason::kBadMac;
        case Placement::kNameNotResolved:
            return StatusReason::kNameNotResolved;
        case Placement::kNameTimedOut:
            return StatusReason::kNameTimedOut;
    }
    // Reached only for a value outside the listed enumerators, since each case returns.
    return StatusReason::kNoRoute;
}

// Unknown at the end: why it could not be told.
StatusVerdict Undecided(const StatusFacts& facts) {
    StatusVerdict verdict;
    verdict.final = true;
    if (facts.stopped) {
        verdict.reason = StatusReason::kStopped;
        return verdict;
    }
    // The first pending probe supplies the address and neighbour state reported as undecided.
    const auto pending = std::ranges::find(facts.probes, State::kPending, &ProbeSeen::state);
    if (pending != facts.probes.end()) {
        verdict.reason = StatusReason::kUndecided;
        verdict.address = pending->address;
        verdict.neighbourState = pending->neighbourState;
        return verdict;
    }
    verdict.reason = StatusReason::kNotAsked;  // the sweep did not get to every address
    return verdict;
}

}  // namespace

StatusVerdict DecideStatus(const StatusFacts& facts) {
    StatusVerdict verdict;
    if (const std::optional<StatusReason> reason = ReasonOfPlacement(facts.placement)) {
        verdict.reason = *reason;
        verdict.final = true;
        return verdict;
    }
    for (const ProbeSeen& probe : facts.probes) {
        // The first answered probe in list order wins, whatever the others show.
        if (probe.state == State::kAnswered) {
            return {MachineState::kUp, probe.evidence,       StatusReason::kNone,
                    probe.address,     probe.neighbourState, true};
        }
    }
    // True when none is pending, so kFailed and kOtherMachine both count, and an empty list counts
    // too.
    const bool probesFailed =
        std::ranges::find(facts.probes, State::kPending, &ProbeSeen::state) == facts.probes.end();
    if (facts.placement == Placement::kBehindRouter) {
        // An empty probe list alone is not down here; answerTimeOver alone is.
        if ((probesFailed && !facts.probes.empty()) || facts.answerTimeOver) {
            verdict = {
                MachineState::kDown, StatusEvidence::kNone, StatusReason::kNoAnswerBehindRouter,
                std::nullopt,        std::nullopt,          true};
            if (!facts.probes.empty()) {
                verdict.address = facts.probes.front().address;
            }
            return verdict;
        }
    } else if (probesFailed && (!facts.needsSweep || facts.sweepComplete)) {
        return {MachineState::kDown, StatusEvidence::kNone, StatusReason::kNoAnswerOnLink,
                std::nullopt,        std::nullopt,          true};
    }
    // Before the end, an open unknown verdict keeps the check waiting.
    return facts.ended ? Undecided(facts) : verdict;
}

}  // namespace rousebeam::net
