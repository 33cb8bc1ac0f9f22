#pragma once

#include <cstddef>
#include <string_view>

namespace rousebeam {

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
