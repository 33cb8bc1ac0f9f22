// The verdict on one machine from what its check has seen: up on any answer from its address,
// down only when every way of asking failed, unknown for what cannot be told.
#include <gtest/gtest.h>
#include <linux/neighbour.h>

#include "net/StatusDecision.h"

namespace rousebeam::net {
namespace {

using S = ProbeSeen::State;

// Every probe is made at the same IPv4 address, with no evidence and no neighbour state unless
// given, so each row sets only the facts it tests.
ProbeSeen Probe(S state, StatusEvidence evidence = StatusEvidence::kNone,
                std::optional<std::uint16_t> neighbourState = std::nullopt) {
    return {InetAddress::FromIpv4({192, 0, 2, 11}), state, evidence, neighbourState};
}

// Each row gives StatusFacts and the whole verdict expected from them. The facts are the
// placement, the probes seen and five flags. Going by the row names, the last four flags mark, in
// order, a completed sweep, the time for an answer passed, the end of the check, and a stop.
// Traced through the on-link rows: a failed probe with the sweep incomplete stays unknown and is
// the only row that is not final. The same probe with the sweep complete becomes down with
// kNoAnswerOnLink, and so does an empty probe list. A probe that found another MAC is down at
// once, with no sweep. At the end, a pending probe gives kUndecided, a failed one with the sweep
// unfinished gives kNotAsked, and a stop gives kStopped. Behind a router, no sweep is needed: a
// failed probe, or a pending one past its time, is down with kNoAnswerBehindRouter, and an echo
// reply is up. A broadcast behind a router, an unresolved name and a down interface are each final
// and unknown, with a reason that names the placement.
TEST(DecideStatusTest, FromTheFactsSeen) {
    const struct {
        const char* name;
        StatusFacts facts;
        MachineState state;
        StatusReason reason;
        StatusEvidence evidence;
        bool final;
    } rows[] = {
        {"port unreachable proves it up",
         {Placement::kOnLink,
          {Probe(S::kAnswered, StatusEvidence::kPortUnreachable)},
          false,
          false,
          false,
          false,
          false},
         MachineState::kUp,
         StatusReason::kNone,
         StatusEvidence::kPortUnreachable,
         true},
        {"one answering address of two is enough",
         {Placement::kOnLink,
          {Probe(S::kFailed), Probe(S::kAnswered, StatusEvidence::kNeighbourConfirmed)},
          true,
          false,
          false,
          false,
          false},
         MachineState::kUp,
         StatusReason::kNone,
         StatusEvidence::kNeighbourConfirmed,
         true},
        {"a failed probe waits for the sweep",
         {Placement::kOnLink, {Probe(S::kFailed)}, true, false, false, false, false},
         MachineState::kUnknown,
         StatusReason::kNone,
         StatusEvidence::kNone,
         false},
        {"failed everywhere, sweep complete: down",
         {Placement::kOnLink, {Probe(S::kFailed)}, true, true, false, false, false},
         MachineState::kDown,
         StatusReason::kNoAnswerOnLink,
         StatusEvidence::kNone,
         true},
        {"no address known, sweep complete: down",
         {Placement::kOnLink, {}, true, true, false, false, false},
         MachineState::kDown,
         StatusReason::kNoAnswerOnLink,
         StatusEvidence::kNone,
         true},
        {"another MAC at its address is not it",
         {Placement::kOnLink, {Probe(S::kOtherMachine)}, false, false, false, false, false},
         MachineState::kDown,
         StatusReason::kNoAnswerOnLink,
         StatusEvidence::kNone,
         true},
        {"still probing at the end: undecided with the entry's state",
         {Placement::kOnLink,
          {Probe(S::kPending, StatusEvidence::kNone, NUD_REACHABLE)},
          false,
          false,
          false,
          true,
          false},
         MachineState::kUnknown,
         StatusReason::kUndecided,
         StatusEvidence::kNone,
         true},
        {"sweep cut short at the end: not asked",
         {Placement::kOnLink, {Probe(S::kFailed)}, true, false, false, true, false},
         MachineState::kUnknown,
         StatusReason::kNotAsked,
         StatusEvidence::kNone,
         true},
        {"stopped",
         {Placement::kOnLink, {Probe(S::kPending)}, false, false, false, true, true},
         MachineState::kUnknown,
         StatusReason::kStopped,
         StatusEvidence::kNone,
         true},
        {"behind a router, unreachable: down",
         {Placement::kBehindRouter, {Probe(S::kFailed)}, false, false, false, false, false},
         MachineState::kDown,
         StatusReason::kNoAnswerBehindRouter,
         StatusEvidence::kNone,
         true},
        {"behind a router, silent past its time: down",
         {Placement::kBehindRouter, {Probe(S::kPending)}, false, false, true, false, false},
         MachineState::kDown,
         StatusReason::kNoAnswerBehindRouter,
         StatusEvidence::kNone,
         true},
        {"behind a router, answered",
         {Placement::kBehindRouter,
          {Probe(S::kAnswered, StatusEvidence::kEchoReply)},
          false,
          false,
          false,
          false,
          false},
         MachineState::kUp,
         StatusReason::kNone,
         StatusEvidence::kEchoReply,
         true},
        {"a broadcast behind a router cannot be told",
         {Placement::kBroadcastBehindRouter, {}, false, false, false, false, false},
         MachineState::kUnknown,
         StatusReason::kBroadcastBehindRouter,
         StatusEvidence::kNone,
         true},
        {"a name that does not resolve",
         {Placement::kNameNotResolved, {}, false, false, false, false, false},
         MachineState::kUnknown,
         StatusReason::kNameNotResolved,
         StatusEvidence::kNone,
         true},
        {"an interface that is down",
         {Placement::kInterfaceDown, {}, true, false, false, false, false},
         MachineState::kUnknown,
         StatusReason::kInterfaceDown,
         StatusEvidence::kNone,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // In the second row the first probe failed and the second answered, so the verdict carries
        // the answering probe's evidence and one answer outweighs the failure.
        const StatusVerdict verdict = DecideStatus(row.facts);
        // EXPECT rather than ASSERT, so one wrong field still lets the other three, and the later
        // rows, be checked under the row name traced above.
        EXPECT_EQ(verdict.state, row.state);
        EXPECT_EQ(verdict.reason, row.reason);
        EXPECT_EQ(verdict.evidence, row.evidence);
        EXPECT_EQ(verdict.final, row.final);
    }
}

}  // namespace
}  // namespace rousebeam::net
