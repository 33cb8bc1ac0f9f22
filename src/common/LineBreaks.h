#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rousebeam {

// Offset of the first CR or LF in text from from on, or text.size(). Lines and names are
// short: eight bytes at a time beat a byte loop, and two calls of memchr on each.
inline std::size_t FindLineBreak(std::string_view text, std::size_t from = 0) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x80 * kOnes;
    // Marks a byte that is CR or LF; the lowest mark is the first such byte.
    auto marks = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        const std::uint64_t lf = word ^ ('\n' * kOnes);
        const std::uint64_t cr = word ^ ('\r' * kOnes);
        return ((lf - kOnes) & ~lf & kHigh) | ((cr - kOnes) & ~cr & kHigh);
    };
    if (from >= text.size()) {
        return text.size();
    }
    if (text.size() - from < 8) {
        while (from < text.size() && text[from] != '\n' && text[from] != '\r') {
            ++from;
        }
        return from;
    }
    for (; from + 8 <= text.size(); from += 8) {
        if (const std::uint64_t found = marks(from); found != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
    // The last bytes in one word that ends with the text: the ones it shares with the word
    // before were clean.
    const std::size_t last = text.size() - 8;
    const std::uint64_t found = marks(last);
    return found == 0 ? text.size() : last + static_cast<std::size_t>(std::countr_zero(found)) / 8;
}

inline bool HasLineBreak(std::string_view text) {
    return FindLineBreak(text) != text.size();
}

}  // namespace rousebeam
