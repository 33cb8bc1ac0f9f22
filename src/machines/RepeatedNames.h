#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rousebeam::ini {

// Equal for every two names that list_text::SameName calls the same.
std::uint32_t NameHash(std::string_view name);

// Drops every name that names the same machine as an earlier one (list_text::SameName),
// keeping file order and the first spelling. hashes[i] is NameHash(names[i]).
void DropRepeatedNames(std::vector<std::string>& names, const std::vector<std::uint32_t>& hashes);

}  // namespace rousebeam::ini
