#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rousebeam {

// The blanks that lists and imports trim around names and values: space and tab.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// C0, DEL and C1: the code points a terminal may take for a command.
inline bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Whether the eight bytes at bytes are all ASCII.
inline bool IsAsciiWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return (word & 0x8080808080808080ull) == 0;
}

// Eight bytes at a time: a save of an import looks at every text of every row.
inline bool IsAscii(std::string_view text) {
    if (text.size() < 8) {
        return std::ranges::all_of(text,
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    // The last word ends with the text, sharing bytes with the one before it.
    bool ascii = IsAsciiWord(text.data() + text.size() - 8);
    for (std::size_t at = 0; ascii && at + 8 <= text.size(); at += 8) {
        ascii = IsAsciiWord(text.data() + at);
    }
    return ascii;
}

}  // namespace rousebeam
