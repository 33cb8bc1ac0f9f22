/*
 * Prepares MAC texts for a wake: the user's UTF-8 text becomes one byte per character and loses
 * its separators before DecodeMacText reads six hex pairs from it. IsStrictMacNotation checks a
 * typed address against the accepted layouts through IsHexGroups. HexToValue never fails, so a bad
 * digit decodes as 0.
 */
#include "wake/MacText.h"

#include <algorithm>
#include <array>

#include "common/Utf8.h"
#include "wake/HexText.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

bool IsMacSeparator(char c) {
    return c == '-' || c == ':' || c == '.' || c == ' ';
}

// Groups of hex digits, each group but the last followed by the separator; the text's size is
// that of whole groups and separators. A table, and a group size known to the compiler: an
// import checks every row's MAC.
template <std::size_t kGroup>
bool IsHexGroups(std::string_view text, char separator) {
    // Built once at compile time from HexDigitValue, so each character check is one table read.
    static constexpr auto kHexDigit = [] {
        std::array<bool, 256> isHex{};
        for (std::size_t c = 0; c < isHex.size(); ++c)
            isHex[c] = HexDigitValue(static_cast<char>(c)) >= 0;
        return isHex;
    }();
    // Stays within the text only because the caller's switch admits whole groups plus separators:
    // for 17 characters the groups end at 2, 5 and so on, and the sixth ends exactly at 17.
    for (std::size_t at = 0;; ++at) {
        for (std::size_t k = 0; k < kGroup; ++k, ++at) {
            if (!kHexDigit[static_cast<unsigned char>(text[at])])
                return false;
        }
        if (at == text.size())
            return true;
        if (text[at] != separator)
            return false;
    }
}

}  // namespace

std::string OneBytePerCharacter(std::string_view utf8Text) {
    std::string result;
    result.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size();) {
        const Utf8Character character = DecodeUtf8At(utf8Text, i);
        // An undecodable byte (length 0) or a character beyond Latin-1 becomes "?", so positions
        // still count characters.
        result.push_back(character.length == 0 || character.codePoint > 0xFF
                             ? '?'
                             : static_cast<char>(character.codePoint));
        i += std::max<std::size_t>(character.length, 1);
    }
    return result;
}

std::string RemoveMacSeparators(std::string_view macText) {
    std::string result(macText);
    std::erase_if(result, IsMacSeparator);
    return result;
}

std::string MacTextToSend(std::string_view shownMacText) {
    return RemoveMacSeparators(OneBytePerCharacter(shownMacText));
}

bool IsStrictMacNotation(std::string_view text) {
    // Separator-free, pairs (17 characters) or groups of four (14 characters).
    switch (text.size()) {
        case 12:
            return IsHexGroups<12>(text, '\0');
        case 17:
            // The third character sets the separator and every later gap must repeat it, so
            // "00-11:22-33-44-55" fails.
            return IsMacSeparator(text[2]) && IsHexGroups<2>(text, text[2]);
        case 14:
            return text[4] == '.' && IsHexGroups<4>(text, '.');
        default:
            return false;
    }
}

std::uint32_t HexToValue(std::string_view text) {
    if (text.size() > 8)
        return 0;
    std::uint32_t value = 0;
    for (char c : text)
        value = (value << 4) | static_cast<std::uint32_t>(std::max(HexDigitValue(c), 0));
    return value;
}

std::string MacNotation(const MacBytes& mac, char separator, HexLetters letters) {
    return HexPairs(mac, separator, letters);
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
