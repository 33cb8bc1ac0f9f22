#include "machines/ListEncoding.h"

#include "common/Utf8.h"
#include "machines/ListText.h"

namespace rousebeam {
namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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

void AppendCodePoint(std::string& out, char32_t c, ListEncoding encoding) {
    if (c < 0x10000) {
        AppendUnit(out, static_cast<char16_t>(c), encoding);
    } else {
        c -= 0x10000;
        AppendUnit(out, static_cast<char16_t>(0xD800 | (c >> 10)), encoding);
        AppendUnit(out, static_cast<char16_t>(0xDC00 | (c & 0x3FF)), encoding);
    }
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

bool IsCodePage1252List(std::string_view fileBytes) {
    return EncodingOf(fileBytes) == ListEncoding::kBytes && !fileBytes.starts_with(kUtf8Mark) &&
           !list_text::IsUtf8(fileBytes);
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
        Utf8Character decoded = DecodeUtf8At(text, i, true);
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
