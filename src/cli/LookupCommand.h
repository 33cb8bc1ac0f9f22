#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "cli/Options.h"
#include "cli/Output.h"
#include "net/MacLookup.h"
#include "net/NetworkState.h"

namespace rousebeam::cli {

// The MAC and subnet of a host that is up, as --lookup prints them; nullopt when it cannot be
// learned, after the failure line is printed.
std::optional<net::MacOfHost> LookUpHost(net::NetworkState& state, const std::string& host,
                                         std::chrono::seconds timeout, Output& output);
// Exit status 0 when every host answered, 1 otherwise.
int LookUpHosts(const Options& options, Output& output);

}  // namespace rousebeam::cli
