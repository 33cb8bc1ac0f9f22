#pragma once

#include "cli/Options.h"
#include "cli/Output.h"
#include "machines/ListLocation.h"

namespace rousebeam::cli {

// --list in the format of options.format; exit status 0.
int PrintMachines(const Options& options, const MachineListFiles& list, Output& output);

}  // namespace rousebeam::cli
