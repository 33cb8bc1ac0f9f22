#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rousebeam {

namespace line_breaks {

// The CR and LF bytes of the eight at bytes, each marked by its high bit; a mark above a true
// one may be false, so the lowest one is the first such byte.
inline std::uint64_t MarksAt(const char* bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x80 * kOnes;
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    const std::uint64_t lf = word ^ ('\n' * kOnes);
    const std::uint64_t cr = word ^ ('\r' * kOnes);
    return ((lf - kOnes) & ~lf & kHigh) | ((cr - kOnes) & ~cr & kHigh);
}

}  // namespace line_breaks

inline bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// Offset of the first CR or LF in text from from on, or text.size(). Lines and names are
// short: eight bytes at a time beat a byte loop, and two calls of memchr on each.
inline std::size_t FindLineBreak(std::string_view text, std::size_t from = 0) {
    for (; from + 8 <= text.size(); from += 8) {
        if (const std::uint64_t found = line_breaks::MarksAt(text.data() + from); found != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
    while (from < text.size() && !IsLineBreak(text[from])) {
        ++from;
    }
    return from;
}

// FindLineBreak's answer without its place: the words' marks gathered, with no branch on each.
// The first and the last word, which ends with the text, cover most names and values whole.
inline bool HasLineBreak(std::string_view text) {
    if (text.size() < 8) {
        return std::any_of(text.begin(), text.end(), IsLineBreak);
    }
    std::uint64_t found =
        line_breaks::MarksAt(text.data()) | line_breaks::MarksAt(text.data() + text.size() - 8);
    for (std::size_t at = 8; at + 8 < text.size(); at += 8) {
        found |= line_breaks::MarksAt(text.data() + at);
    }
    return found != 0;
}

}  // namespace rousebeam
