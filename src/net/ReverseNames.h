#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "net/InetAddress.h"
#include "net/Resolver.h"

namespace rousebeam::net {

// The reverse name of each address, empty where none came by the deadline or before stop was
// requested. A few threads share the lookups, so a large scan does not start one thread per
// host; a lookup the resolver holds past the deadline is abandoned, not waited for, and its
// thread ends by itself when the resolver lets go.
std::vector<std::string> ReverseNames(const std::vector<InetAddress>& addresses,
                                      Clock::time_point deadline, std::stop_token stop = {});

}  // namespace rousebeam::net
