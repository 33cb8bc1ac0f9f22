#pragma once

#include <string>

#include "cli/Options.h"
#include "machines/MachineListPath.h"

namespace rousebeam::cli {

// Each returns the exit status: 0 when everything was done, 1 when anything failed. Successes
// go to standard output, each failure as one line to standard error.
int WakeMachines(const Options& options, const MachineListFiles& list);
int ListMachines(const MachineListFiles& list);

// Failure lines show the error box's text on one line: full stop rule, then ": " for the
// line break.
std::string OneLineMessage(std::string_view message);

}  // namespace rousebeam::cli
