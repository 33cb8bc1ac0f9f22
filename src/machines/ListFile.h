#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "machines/Splice.h"

namespace rousebeam {

// A machine list is a few kilobytes; a file past this is not one, and reading it whole could
// exhaust memory.
inline constexpr std::size_t kMaxListFileBytes = std::size_t{64} << 20;

// The file's bytes; empty when it is missing, unreadable, not a regular file or too large.
// Never blocks on a FIFO or a device.
std::string ReadListFile(const std::string& path);

// Receives the current contents (empty for a missing file) and gives the splices that make the
// new ones; no splices leave the file alone.
using ListFileChange = std::function<Splices(std::string_view)>;

// Replaces the file's contents atomically and durably under an exclusive lock on its folder.
// False, with the file exactly as it was and no temporary left, when it cannot be done.
// Exceptions from the change pass through, also with nothing changed.
bool RewriteListFile(const std::string& path, const ListFileChange& change);

}  // namespace rousebeam
