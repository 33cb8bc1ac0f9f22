#include "net/SweepDecision.h"

#include <linux/neighbour.h>

namespace rousebeam::net {

AddressVerdict DecideAddress(const AddressFacts& facts, Evidence evidence) {
    if (facts.entry && HasValidAddress(*facts.entry)) {
        const bool confirmed =
            (facts.entry->state & (NUD_REACHABLE | NUD_PERMANENT | NUD_NOARP)) != 0;
        // An old entry whose host answered our datagram, sent to that MAC, holds its MAC.
        if (evidence == Evidence::kAnyValid || confirmed || facts.heardFrom) {
            return AddressVerdict::kAnswered;
        }
        // An old entry (STALE, DELAY, PROBE) without an answer: the kernel probes it, after its
        // delay_first_probe_time.
        return AddressVerdict::kPending;
    }
    if (!facts.sent) {
        return AddressVerdict::kPending;
    }
    if (facts.removedSinceSent || facts.answerTimePassed) {
        return AddressVerdict::kSilent;
    }
    // A FAILED entry read before the send took effect is the last resolution's, not ours.
    if (facts.entry && (facts.entry->state & NUD_FAILED) != 0 && facts.changedSinceSent) {
        return AddressVerdict::kSilent;
    }
    return AddressVerdict::kPending;
}

}  // namespace rousebeam::net
