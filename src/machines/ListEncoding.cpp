#include "machines/ListEncoding.h"

#include "machines/ListText.h"

namespace rousebeam {
namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

char16_t UnitAt(std::string_view bytes, std::size_t i, ListEncoding encoding) {
    auto first = static_cast<unsigned char>(bytes[i]);
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    return encoding == ListEncoding::kUtf16LittleEndian ? char16_t(first | (second << 8))
                                                        : char16_t((first << 8) | second);
}

void AppendUnit(std::string& out, char16_t unit, ListEncoding encoding) {
    auto low = static_cast<char>(unit & 0xFF);
    auto high = static_cast<char>(unit >> 8);
    if (encoding == ListEncoding::kUtf16LittleEndian) {
        out += low;
        out += high;
    } else {
        out += high;
        out += low;
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendCodePoint(std::string& out, char32_t c, ListEncoding encoding) {
    if (c < 0x10000) {
        AppendUnit(out, static_cast<char16_t>(c), encoding);
    } else {
        c -= 0x10000;
        AppendUnit(out, static_cast<char16_t>(0xD800 | (c >> 10)), encoding);
        AppendUnit(out, static_cast<char16_t>(0xDC00 | (c & 0x3FF)), encoding);
    }
}

// The code point of a UTF-8 sequence at text[i], surrogates allowed; 0 length when the bytes
// there are not one.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded DecodeUtf8At(std::string_view text, std::size_t i) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) {
        return {};
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        c = (c << 6) | (next & 0x3F);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))) {
        return {};
    }
    return {c, length};
}

}  // namespace

ListEncoding EncodingOf(std::string_view fileBytes) {
    if (fileBytes.starts_with(kLittleEndianMark)) {
        return ListEncoding::kUtf16LittleEndian;
    }
    if (fileBytes.starts_with(kBigEndianMark)) {
        return ListEncoding::kUtf16BigEndian;
    }
    return ListEncoding::kBytes;
}

std::string Utf16ToText(std::string_view fileBytes, ListEncoding encoding) {
    std::string text;
    text.reserve(fileBytes.size());
    for (std::size_t i = 2; i + 1 < fileBytes.size(); i += 2) {
        char32_t unit = UnitAt(fileBytes, i, encoding);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < fileBytes.size()) {
            char32_t next = UnitAt(fileBytes, i + 2, encoding);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(text, unit);
    }
    return text;
}

std::string TextToUtf16(std::string_view text, ListEncoding encoding) {
    std::string bytes(encoding == ListEncoding::kUtf16LittleEndian ? kLittleEndianMark
                                                                   : kBigEndianMark);
    bytes.reserve(2 + 2 * text.size());
    for (std::size_t i = 0; i < text.size();) {
        Decoded decoded = DecodeUtf8At(text, i);
        if (decoded.length == 0) {
            std::string shown = list_text::Shown(text.substr(i, 1));
            decoded = DecodeUtf8At(shown, 0);
            AppendCodePoint(bytes, decoded.codePoint, encoding);
            ++i;
            continue;
        }
        AppendCodePoint(bytes, decoded.codePoint, encoding);
        i += decoded.length;
    }
    return bytes;
}

bool Utf16RoundTrips(std::string_view fileBytes) {
    ListEncoding encoding = EncodingOf(fileBytes);
    return fileBytes.size() % 2 == 0 &&
           TextToUtf16(Utf16ToText(fileBytes, encoding), encoding) == fileBytes;
}

}  // namespace rousebeam
