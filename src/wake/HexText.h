#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/AsciiCase.h"

namespace rousebeam {

enum class HexLetters { kUpper, kLower };

// Two hex digits, as escapes, MAC addresses and the datagram's bytes show a byte.
inline void AppendHexByte(std::string& out, unsigned char byte,
                          HexLetters letters = HexLetters::kUpper) {
    const char* digits = letters == HexLetters::kUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// Each byte as two hex digits, the separator between two bytes.
inline std::string HexPairs(std::span<const std::uint8_t> bytes, char separator,
                            HexLetters letters) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += separator;
        }
        AppendHexByte(text, byte, letters);
    }
    return text;
}

// The value of a hex digit in either case, or -1.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = FoldAsciiCase(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace rousebeam
