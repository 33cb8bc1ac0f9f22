#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rousebeam {

// Equal for every two names that SameMachineName calls the same.
std::uint32_t NameHash(std::string_view name);

// Marks every name that names the same machine as an earlier one (SameMachineName), so that
// the first spelling stays; empty when no name does. hashes[i] is NameHash(nameAt(i)).
std::vector<bool> FindRepeatedNames(const std::vector<std::uint32_t>& hashes,
                                    const std::function<std::string_view(std::size_t)>& nameAt);

// Removes the marked elements, keeping the order of the rest.
template <typename Element>
void EraseRepeated(std::vector<Element>& elements, const std::vector<bool>& repeated) {
    if (!repeated.empty()) {
        std::size_t index = 0;
        std::erase_if(elements, [&](const Element&) { return repeated[index++]; });
    }
}

}  // namespace rousebeam
