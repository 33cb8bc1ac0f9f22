#pragma once

namespace rousebeam {

// Without a display Qt cannot start its platform plugin and aborts with a core dump.
// While a guard lives, that fatal message instead ends the process with status 1 and
// a plain statement on standard error.
class NoDisplayGuard {
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

}  // namespace rousebeam
