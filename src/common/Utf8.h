#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rousebeam {

// One UTF-8 character at text[at]: its code point and length, or length 0 where the bytes are
// not one (a stray byte, a cut or overlong sequence, a code point past U+10FFFF). Surrogates
// are not UTF-8 either, unless asked for: a UTF-16 list keeps a stray one in this form.
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

constexpr Utf8Character DecodeUtf8At(std::string_view text, std::size_t at,
                                     bool allowSurrogates = false) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size()) {
        return {};
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        c = (c << 6) | (next & 0x3F);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (!allowSurrogates && c >= 0xD800 && c <= 0xDFFF)) {
        return {};
    }
    return {c, length};
}

inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    // A lead byte of as many high bits as the character has bytes, then six bits a byte.
    const int more = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    out += static_cast<char>(((0x7F80 >> more) & 0xFF) | (c >> (6 * more)));
    for (int k = more - 1; k >= 0; --k) {
        out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
    }
}

// The text cut to at most limit bytes without splitting a UTF-8 character: the cut backs off
// to the lead byte of a character it would split. Bytes that are not UTF-8 are cut plainly.
constexpr std::string_view CutUtf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    auto isContinuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    std::size_t start = limit;
    while (start > 0 && limit - start < 3 && isContinuation(start))
        --start;
    if (start < limit && static_cast<unsigned char>(text[start]) >= 0xC0)
        return text.substr(0, start);
    return text.substr(0, limit);
}

}  // namespace rousebeam
