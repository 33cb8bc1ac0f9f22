#include "machines/ListText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include "common/AsciiCase.h"
#include "common/Utf8.h"

namespace rousebeam::list_text {
namespace {

// Code page 1252 from 0x80 to 0x9F. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 controls of the same value, as Windows itself converts them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    const auto* found = std::find(std::begin(kCp1252High), std::end(kCp1252High), c);
    if (found == std::end(kCp1252High)) {
        return std::nullopt;
    }
    return static_cast<char>(0x80 + (found - std::begin(kCp1252High)));
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        // Most names are plain ASCII: eight bytes at a time while they are.
        std::uint64_t word;
        if (bytes.size() - at >= 8 &&
            (std::memcpy(&word, bytes.data() + at, 8), (word & 0x8080808080808080ull) == 0)) {
            at += 8;
            continue;
        }
        std::size_t length = DecodeUtf8At(bytes, at).length;
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string Shown(std::string_view stored) {
    return IsUtf8(stored) ? std::string(stored) : FromCp1252(stored);
}

std::string Stored(std::string_view shown, std::string_view stored) {
    return shown == Shown(stored) ? std::string(stored) : std::string(shown);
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
        if (!byte) {
            return std::string(text);
        }
        bytes += *byte;
        at += character.length;
    }
    return IsUtf8(bytes) ? std::string(text) : bytes;
}

bool NameMatcher::Matches(std::string_view stored) const {
    // The shown form is UTF-8, so a stored name equal to it is UTF-8 too and shows as itself.
    if (EqualsIgnoringAsciiCase(stored, shown_)) {
        return true;
    }
    // A name that is not UTF-8 holds a byte from 0x80 up, which grows when shown.
    return stored.size() < shown_.size() && !IsUtf8(stored) &&
           EqualsIgnoringAsciiCase(FromCp1252(stored), shown_);
}

std::string NameKey(std::string_view name) {
    std::string key = Shown(name);
    for (char& c : key) {
        c = FoldAsciiCase(c);
    }
    return key;
}

bool SameName(std::string_view a, std::string_view b) {
    return NameMatcher(a).Matches(b);
}

}  // namespace rousebeam::list_text
