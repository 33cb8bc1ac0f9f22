#pragma once

#include <atomic>

namespace rousebeam {

// Set by the termination signal handler, read by work that may wait (the window hands it to a
// save as the reason to stop waiting for another saver), so that the event loop can quit. A
// lock-free atomic is async-signal-safe; a plain bool would not be.
namespace termination_detail {
inline std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace termination_detail

inline void RequestTermination() noexcept {
    termination_detail::requested.store(true, std::memory_order_relaxed);
}

inline bool TerminationRequested() noexcept {
    return termination_detail::requested.load(std::memory_order_relaxed);
}

// The request lives as long as the signal handlers that raise it.
inline void ClearTerminationRequest() noexcept {
    termination_detail::requested.store(false, std::memory_order_relaxed);
}

}  // namespace rousebeam
