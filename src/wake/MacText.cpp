#include "wake/MacText.h"

#include <algorithm>

#include "common/Utf8.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

bool IsMacSeparator(char c) {
    return c == '-' || c == ':' || c == '.' || c == ' ';
}

std::uint32_t NibbleValue(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'A' && code <= 'F')
        return code - 'A' + 10;
    if (code >= 'a' && code <= 'f')
        return code - 'a' + 10;
    return 0;
}

}  // namespace

std::string OneBytePerCharacter(std::string_view utf8Text) {
    std::string result;
    result.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size();) {
        const Utf8Character character = DecodeUtf8At(utf8Text, i);
        result.push_back(character.length == 0 || character.codePoint > 0xFF
                             ? '?'
                             : static_cast<char>(character.codePoint));
        i += std::max<std::size_t>(character.length, 1);
    }
    return result;
}

std::string RemoveMacSeparators(std::string_view macText) {
    std::string result;
    result.reserve(macText.size());
    for (char c : macText) {
        if (!IsMacSeparator(c))
            result.push_back(c);
    }
    return result;
}

std::string MacTextToSend(std::string_view shownMacText) {
    return RemoveMacSeparators(OneBytePerCharacter(shownMacText));
}

bool IsStrictMacNotation(std::string_view text) {
    const auto isHexDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    // Separator-free, pairs (17 characters) or groups of four (14 characters).
    const std::size_t group = text.size() == 12 ? 12 : text.size() == 17 ? 2 : 4;
    if (text.size() != 12 && text.size() != 17 && text.size() != 14) {
        return false;
    }
    const char separator = text.size() == 12 ? '\0' : text[group];
    if (text.size() == 14 ? separator != '.' : text.size() == 17 && !IsMacSeparator(separator)) {
        return false;
    }
    // Counted, not divided: an import checks every row's MAC.
    std::size_t inGroup = 0;
    for (char c : text) {
        if (inGroup == group) {
            if (c != separator) {
                return false;
            }
            inGroup = 0;
        } else if (!isHexDigit(c)) {
            return false;
        } else {
            ++inGroup;
        }
    }
    return true;
}

std::uint32_t HexToValue(std::string_view text) {
    if (text.size() > 8)
        return 0;
    std::uint32_t value = 0;
    for (char c : text)
        value = (value << 4) | NibbleValue(c);
    return value;
}

MacBytes DecodeMacText(std::string_view separatorFreeMacText) {
    if (separatorFreeMacText.size() < 12)
        throw ERangeError("Range check error");
    MacBytes bytes{};
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = static_cast<std::uint8_t>(HexToValue(separatorFreeMacText.substr(2 * k, 2)));
    }
    return bytes;
}

}  // namespace rousebeam
