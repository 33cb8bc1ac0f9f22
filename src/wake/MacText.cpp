#include "wake/MacText.h"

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

// Length of the UTF-8 sequence that starts with lead, or 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

}  // namespace

std::string OneBytePerCharacter(std::string_view utf8Text) {
    std::string result;
    result.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size();) {
        const auto lead = static_cast<unsigned char>(utf8Text[i]);
        const int length = SequenceLength(lead);
        bool whole = length > 0 && i + length <= utf8Text.size();
        for (int k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(utf8Text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            result.push_back('?');
            ++i;
            continue;
        }
        if (length == 1)
            result.push_back(static_cast<char>(lead));
        else if (length == 2 && lead <= 0xC3)  // U+0080 to U+00FF
            result.push_back(static_cast<char>(
                ((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8Text[i + 1]) & 0x3F)));
        else
            result.push_back('?');
        i += static_cast<std::size_t>(length);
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
