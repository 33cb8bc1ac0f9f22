#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Options.h"
#include "cli/Output.h"
#include "machines/IniFile.h"
#include "machines/ListLocation.h"
#include "net/NetworkState.h"

namespace rousebeam::cli {

// The list as the command reads it: one that is there but cannot be read throws
// EListReadException rather than reading as empty.
IniFile CommandStore(const MachineListFiles& list);

// The saved machines of options.names, each section named as the name given, or with no name
// given every saved machine, named as shown. A name that is not saved is told on the output
// and clears allFound; a list without machines throws std::runtime_error.
std::vector<SectionValues> MachinesAsked(const Options& options, const IniFile& store,
                                         Output& output, bool& allFound);

// Each returns the exit status: 0 when everything was done, 1 when anything failed. Successes
// go to standard output, each failure as one line to standard error. Each opens and reads the
// list at most once, a UTF-16 one too; a list that is there but cannot be read throws
// EListReadException. An interface that is not there throws UsageError, one that is down
// std::runtime_error, before anything is sent.
int WakeMachines(const Options& options, const MachineListFiles& list, Output& output);

// The link of --interface NAME for --scan and --status, which read rtnetlink anyway; nullopt
// without one. Throws as the wake's check does when it is not there or is down.
std::optional<net::Link> ChosenLink(net::NetworkState& state, const std::string& name);

// Failure lines show the error box's text on one line: full stop rule, then ": " for the
// line break.
std::string OneLineMessage(std::string_view message);

}  // namespace rousebeam::cli
