#pragma once

#include <string>
#include <string_view>

#include "cli/Options.h"
#include "cli/Output.h"
#include "machines/IniFile.h"
#include "machines/ListLocation.h"

namespace rousebeam::cli {

// The list as the command reads it: one that is there but cannot be read throws
// EListReadException rather than reading as empty.
IniFile CommandStore(const MachineListFiles& list);

// Each returns the exit status: 0 when everything was done, 1 when anything failed. Successes
// go to standard output, each failure as one line to standard error. Each opens and reads the
// list at most once, a UTF-16 one too; a list that is there but cannot be read throws
// EListReadException. An interface that is not there throws UsageError, one that is down
// std::runtime_error, before anything is sent.
int WakeMachines(const Options& options, const MachineListFiles& list, Output& output);

// The check of --interface NAME, whichever lookup found it (or not): the wake's ioctl, or the
// link that --scan and --status read over rtnetlink anyway.
void RequireInterfaceUp(const std::string& name, bool found, bool up);

// Failure lines show the error box's text on one line: full stop rule, then ": " for the
// line break.
std::string OneLineMessage(std::string_view message);

}  // namespace rousebeam::cli
