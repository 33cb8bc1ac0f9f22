#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "common/Utf8.h"

namespace rousebeam {

// The full stop a message ends with depends on the script of its last words: Japanese and
// Chinese close a sentence with "。", every other script with ".". The script is that of the
// last character that is not an ASCII digit, space, control or punctuation mark, so a Chinese
// system message after "Socket Error # 111" still counts as Chinese.

namespace full_stop_detail {

constexpr bool IsAsciiLetter(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// Han, kana and the punctuation and full-width forms written with them; not Hangul.
constexpr bool IsChineseOrJapanese(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x312F) ||
           (c >= 0x3190 && c <= 0x31FF) || (c >= 0x3300 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF9F) ||
           (c >= 0xFFE0 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Whether the text's last words are Chinese or Japanese. Bytes that are not UTF-8 count as
// another script.
constexpr bool EndsInChineseOrJapanese(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        const auto last = static_cast<unsigned char>(text[end - 1]);
        if (last < 0x80) {
            if (IsAsciiLetter(last)) {
                return false;
            }
            --end;
            continue;
        }
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        const Utf8Character character = DecodeUtf8At(text.substr(0, end), start);
        return character.length == end - start && IsChineseOrJapanese(character.codePoint);
    }
    return false;
}

// Marks after which a Chinese or Japanese sentence needs no "。" (those at or below "." never
// get one anyway).
constexpr bool EndsWithSentenceMark(std::string_view text) {
    constexpr std::string_view kMarks[] = {"。", "｡", "．", "！", "？", "?"};
    return std::ranges::any_of(kMarks, [&](std::string_view mark) { return text.ends_with(mark); });
}

}  // namespace full_stop_detail

// The full stop of the script of the text's last words.
constexpr std::string_view FullStopOfScript(std::string_view text) {
    return full_stop_detail::EndsInChineseOrJapanese(text) ? "。" : ".";
}

// What an error box adds to a message: "." when it is not empty and its last byte, read
// unsigned, sorts after "." (the rule for every script but two, so English is shown as ever);
// for Chinese or Japanese last words "。" by the same rule, but never after a sentence mark.
constexpr std::string_view FullStopAfter(std::string_view message) {
    if (message.empty() ||
        static_cast<unsigned char>(message.back()) <= static_cast<unsigned char>('.')) {
        return {};
    }
    if (!full_stop_detail::EndsInChineseOrJapanese(message)) {
        return ".";
    }
    return full_stop_detail::EndsWithSentenceMark(message) ? std::string_view() : "。";
}

// The text an error box shows; both front ends show failures by this one rule.
inline std::string WithFullStop(std::string_view message) {
    std::string text(message);
    text += FullStopAfter(message);
    return text;
}

}  // namespace rousebeam
