#pragma once

#include <string>

#include "cli/Output.h"

namespace rousebeam::cli {

// The text of --help, without the path of the list that follows it.
std::string HelpText();

// The whole command: reads the options, runs what they ask for and reports every failure on
// the output. Gives the exit status: 0 when everything was done, 1 when anything failed, 2 for
// a usage error.
int RunCommandLine(int argc, char** argv, Output& output);

}  // namespace rousebeam::cli
