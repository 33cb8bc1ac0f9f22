#pragma once

#include <string_view>

namespace rousebeam {

// The keys of a machine's section, spelt as every list has them since the Windows build.
inline constexpr std::string_view kMacKey = "MAC";
inline constexpr std::string_view kSubnetKey = "Subnet";

}  // namespace rousebeam
