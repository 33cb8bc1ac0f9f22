#include "net/SweepDecision.h"

#include <linux/neighbour.h>

namespace rousebeam::net {

AddressVerdict DecideAddress(const AddressFacts& facts, Evidence evidence) {
    if (facts.entry && HasValidAddress(*facts.entry)) {
        const bool confirmed =
            (facts.entry->state & (NUD_REACHABLE | NUD_PERMANENT | NUD_NOARP)) != 0;
        if (evidence == Evidence::kAnyValid || confirmed) {
            return AddressVerdict::kAnswered;
        }
        // An old entry (STALE, DELAY, PROBE): our datagram makes the kernel probe it.
        return AddressVerdict::kPending;
    }
    if (!facts.sent) {
        return AddressVerdict::kPending;
    }
    if (facts.removedSinceSent) {
        return AddressVerdict::kSilent;
    }
    // A FAILED entry read before the send took effect is the last resolution's, not ours.
    if (facts.entry && (facts.entry->state & NUD_FAILED) != 0 && facts.changedSinceSent) {
        return AddressVerdict::kSilent;
    }
    return AddressVerdict::kPending;
}

}  // namespace rousebeam::net
