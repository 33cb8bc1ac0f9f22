#include "wake/MacText.h"

#include <algorithm>
#include <array>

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
    // Separator-free, pairs (17 characters) or groups of four (14 characters).
    std::size_t group;
    char separator = '\0';
    switch (text.size()) {
        case 12:
            group = 12;
            break;
        case 17:
            group = 2;
            separator = text[2];
            if (!IsMacSeparator(separator))
                return false;
            break;
        case 14:
            group = 4;
            separator = text[4];
            if (separator != '.')
                return false;
            break;
        default:
            return false;
    }
    // A table and a group at a time: an import checks every row's MAC.
    static constexpr auto kHexDigit = [] {
        std::array<bool, 256> isHex{};
        for (unsigned char c : std::string_view("0123456789ABCDEFabcdef"))
            isHex[c] = true;
        return isHex;
    }();
    for (std::size_t at = 0;; ++at) {
        for (const std::size_t end = at + group; at < end; ++at) {
            if (!kHexDigit[static_cast<unsigned char>(text[at])])
                return false;
        }
        if (at == text.size())
            return true;
        if (text[at] != separator)
            return false;
    }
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
