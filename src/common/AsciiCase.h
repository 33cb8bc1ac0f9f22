#pragma once

#include <cstddef>
#include <string_view>

namespace rousebeam {

// Letter case folds for A to Z only: every other byte, UTF-8 included, compares exactly.
// The machine list and the wake's "localhost" agree on this one rule.
constexpr char FoldAsciiCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    }
    return true;
}

}  // namespace rousebeam
