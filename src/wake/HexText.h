#pragma once

#include <string>

#include "common/AsciiCase.h"

namespace rousebeam {

// Two upper-case hex digits, as escapes and MAC addresses show a byte.
inline void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// The value of a hex digit in either case, or -1.
inline int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = FoldAsciiCase(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace rousebeam
