#pragma once

#include <string>

#include "common/Exception.h"

namespace rousebeam {

// Raised only when the running program's own file cannot be found.
ROUSEBEAM_EXCEPTION_CLASS(EMachineListPathException, Exception);

// The folder of the running executable plus "rousebeam.ini", independent of the working
// directory; formed anew on each call.
std::string MachineListPath();

}  // namespace rousebeam
