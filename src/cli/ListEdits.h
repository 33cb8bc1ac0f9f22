#pragma once

#include "cli/Options.h"
#include "cli/Output.h"
#include "machines/ListLocation.h"

namespace rousebeam::cli {

// The commands that change the list, each in one save of the store, all or nothing. Each
// returns the exit status, 0 or 1; a save that fails prints "Unable to write to PATH: REASON".

// --add NAME --mac MAC --host HOST: as the window's Add/Update; prints "added" or "updated".
int AddMachine(const Options& options, const MachineListFiles& list, Output& output);
// --remove NAME...: as the window's Remove, for every name at once.
int RemoveMachines(const Options& options, const MachineListFiles& list, Output& output);
// --import FILE: every machine of FILE added or updated, or none when any row is bad.
int ImportMachines(const Options& options, const MachineListFiles& list, Output& output,
                   int inputDescriptor);

}  // namespace rousebeam::cli
