#pragma once

#include <vector>

#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/RowPrinter.h"
#include "machines/ListLocation.h"
#include "net/MachineStatus.h"

namespace rousebeam::cli {

// The row --status prints for one machine: its state, and what proved it up or why it is down
// or unknown. subnetText: its Subnet as saved, for the reasons that name it.
StatusRow StatusRowOf(const net::MachineStatus& status, const std::string& subnetText);

// Whether the machine's check was cut short (timeout or stop) rather than answered.
bool CutShort(const net::MachineStatus& status);

// 1 when a machine is down or a name is not saved; else 3 when the state of any is unknown,
// among them every machine whose check the timeout cut short; else 0.
int StatusExitStatus(const std::vector<net::MachineStatus>& statuses, bool anyNotSaved);

int CheckStatus(const Options& options, const MachineListFiles& list, Output& output);

}  // namespace rousebeam::cli
