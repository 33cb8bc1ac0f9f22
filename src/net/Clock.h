#pragma once

#include <chrono>

namespace rousebeam::net {

// Deadlines and ages of the network's answers: a clock that a change of the wall time never
// moves.
using Clock = std::chrono::steady_clock;

}  // namespace rousebeam::net
