#pragma once

#include <chrono>
#include <string>

#include "cli/Options.h"
#include "cli/Output.h"
#include "machines/ListLocation.h"
#include "net/LocalScan.h"

namespace rousebeam::cli {

// The line on standard error for a part of a scan that was not asked, naming it and why:
// "192.0.2.0/22: 800 addresses not asked: the timeout came first (10 s)".
std::string NotAskedText(const net::NotAsked& notAsked, std::chrono::seconds timeout);

// 0 when every network was asked whole, 1 otherwise: a partial scan never passes for complete.
int ScanExitStatus(const net::ScanResult& result);

int ScanNetworks(const Options& options, const MachineListFiles& list, Output& output);

}  // namespace rousebeam::cli
