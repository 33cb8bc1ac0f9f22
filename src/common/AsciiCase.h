#pragma once

#include <cstddef>
#include <string_view>

namespace rousebeam {

// Letter case folds for A to Z only: every other character, UTF-8 and UTF-16 included,
// compares exactly. The machine list, the window's completion and the wake's "localhost"
// agree on this one rule.
template <typename Char>
constexpr Char FoldAsciiCase(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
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
