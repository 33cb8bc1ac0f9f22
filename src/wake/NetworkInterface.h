#pragma once

#include <optional>
#include <string_view>

namespace rousebeam {

// A network interface a wake may leave by.
struct NetworkInterface {
    unsigned index = 0;
    bool up = false;
};

// The interface of that name as the system has it now; nullopt when there is none.
std::optional<NetworkInterface> FindNetworkInterface(std::string_view name);

}  // namespace rousebeam
