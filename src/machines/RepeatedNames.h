#pragma once

#include <string>
#include <vector>

namespace rousebeam::ini {

// Drops every name that names the same machine as an earlier one (list_text::SameName),
// keeping file order and the first spelling.
void DropRepeatedNames(std::vector<std::string>& names);

}  // namespace rousebeam::ini
