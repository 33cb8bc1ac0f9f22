/*
 * Converts between the list's file bytes and the UTF-8 text the store works on. A stored text is
 * read as UTF-8 when it is valid UTF-8 and as code page 1252 otherwise, through the 0x80 to 0x9F
 * table and its inverse. StoredText and ForCodePage1252List choose which bytes go back. A list
 * starting with a UTF-16 byte order mark is decoded whole to UTF-8 and encoded back with the same
 * mark and byte order. Utf16RoundTrips tells whether that trip reproduces the file exactly.
 */
#include "machines/ListEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "common/TextClasses.h"
#include "common/Utf8.h"

namespace rousebeam {
namespace {

// Code page 1252 from 0x80 to 0x9F. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 controls of the same value, as Windows itself converts them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only bytes from 0x80 to 0x9F go through the table; every other byte is the code point of the
// same value.
std::string FromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        auto b = static_cast<unsigned char>(byte);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char32_t{b});
    }
    return out;
}

// The byte of code page 1252 that shows as c; nullopt when there is none.
std::optional<char> Cp1252Byte(char32_t c) {
    // The inverse of FromCp1252: code points below 0x80 or from 0xA0 to 0xFF are their own byte.
    // Any other is searched for in the table, and its index plus 0x80 gives the byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    const auto* found = std::ranges::find(kCp1252High, c);
    return found == std::end(kCp1252High)
               ? std::nullopt
               : std::optional(static_cast<char>(0x80 + (found - std::begin(kCp1252High))));
}

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

// The caller keeps i + 1 inside bytes. In little-endian order the first byte is the low half, so
// the bytes 0x41 0x00 give 0x0041.
char16_t UnitAt(std::string_view bytes, std::size_t i, ListEncoding encoding) {
    auto first = static_cast<unsigned char>(bytes[i]);
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    return encoding == ListEncoding::kUtf16LittleEndian ? char16_t(first | (second << 8))
                                                        : char16_t((first << 8) | second);
}

void AppendUnit(std::string& out, char16_t unit, ListEncoding encoding) {
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    const bool littleEndian = encoding == ListEncoding::kUtf16LittleEndian;
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
}

// A code point from 0x10000 up is split into a surrogate pair. For example, 0x1F600 less 0x10000
// is 0xF600, giving 0xD800|0x3D = 0xD83D and then 0xDC00|0x200 = 0xDE00.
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

bool IsUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        // Most names are plain ASCII: eight bytes at a time while they are.
        if (bytes.size() - at >= 8 && IsAsciiWord(bytes.data() + at)) {
            at += 8;
            continue;
        }
        // A tail shorter than a word: the text's last eight bytes at once, when all are ASCII.
        if (bytes.size() >= 8 && bytes.size() - at < 8 &&
            IsAsciiWord(bytes.data() + bytes.size() - 8)) {
            return true;
        }
        // A length of 0 means no valid UTF-8 character starts at this byte.
        std::size_t length = DecodeUtf8At(bytes, at).length;
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string ShownText(std::string_view stored) {
    return IsUtf8(stored) ? std::string(stored) : FromCp1252(stored);
}

void MakeShown(std::string& text) {
    if (!IsUtf8(text)) {
        text = FromCp1252(text);
    }
}

std::string StoredText(std::string_view shown, std::string_view stored) {
    // Text the user left unchanged maps back to the exact stored bytes, even when those are code
    // page 1252. Edited text goes back as UTF-8.
    return shown == ShownText(stored) ? std::string(stored) : std::string(shown);
}

std::string ForCodePage1252List(std::string_view text) {
    if (!IsUtf8(text)) {
        return std::string(text);
    }
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        Utf8Character character = DecodeUtf8At(text, at);
        std::optional<char> byte = Cp1252Byte(character.codePoint);
        // A single character with no code page 1252 byte keeps the whole text in UTF-8.
        if (!byte) {
            return std::string(text);
        }
        bytes += *byte;
        at += character.length;
    }
    // If the code page 1252 bytes were themselves valid UTF-8, they would show as a different
    // text. In that case the UTF-8 form is kept.
    return IsUtf8(bytes) ? std::string(text) : bytes;
}

[[gnu::hot]] ListEncoding EncodingOf(std::string_view fileBytes) {
    if (fileBytes.starts_with(kLittleEndianMark)) {
        return ListEncoding::kUtf16LittleEndian;
    }
    if (fileBytes.starts_with(kBigEndianMark)) {
        return ListEncoding::kUtf16BigEndian;
    }
    return ListEncoding::kBytes;
}

bool IsCodePage1252List(std::string_view fileBytes) {
    return EncodingOf(fileBytes) == ListEncoding::kBytes &&
           !fileBytes.starts_with(kUtf8ByteOrderMark) && !IsUtf8(fileBytes);
}

std::string Utf16ToText(std::string_view fileBytes, ListEncoding encoding) {
    std::string text;
    text.reserve(fileBytes.size());
    // Starting at 2 skips the byte order mark. A trailing odd byte is never read, because a whole
    // unit needs i + 1 inside the bytes.
    for (std::size_t i = 2; i + 1 < fileBytes.size(); i += 2) {
        char32_t unit = UnitAt(fileBytes, i, encoding);
        // A high surrogate joins the next unit only when that unit exists and is a low surrogate.
        // Otherwise the lone unit is appended as it stands.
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
            // A byte that does not decode is converted on its own through ShownText, which reads
            // it as code page 1252. The loop then moves on by one byte.
            decoded = {DecodeUtf8At(ShownText(text.substr(i, 1)), 0).codePoint, 1};
        }
        AppendCodePoint(bytes, decoded.codePoint, encoding);
        i += decoded.length;
    }
    return bytes;
}

bool IsOddUtf16List(std::string_view fileBytes) {
    return EncodingOf(fileBytes) != ListEncoding::kBytes && fileBytes.size() % 2 != 0;
}

bool Utf16RoundTrips(std::string_view fileBytes) {
    ListEncoding encoding = EncodingOf(fileBytes);
    // An odd list never round trips. Otherwise the file is decoded and re-encoded, and the result
    // must equal the file byte for byte.
    return !IsOddUtf16List(fileBytes) &&
           TextToUtf16(Utf16ToText(fileBytes, encoding), encoding) == fileBytes;
}

}  // namespace rousebeam
