/*
 * Escapes texts for a terminal, a CSV field and a JSON string, and reads the first two back. Each
 * writer first asks PlainAscii whether the text is printable ASCII free of its special bytes, and
 * if so copies it whole. Otherwise it walks the text one UTF-8 character at a time with
 * DecodeUtf8At, where a length of 0 marks a byte that is not UTF-8. The two readers share
 * Unescape, which tries its backslash pairs before "\xHH", so a doubled backslash is never read as
 * the start of a byte escape.
 */
#include "cli/TextEscapes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/TextClasses.h"
#include "common/Utf8.h"

namespace rousebeam::cli {
namespace {

// Printable ASCII other than the bytes given: what every escape leaves as it is. Most names,
// MACs and addresses are, and a listing of many machines goes through here for each text:
// eight bytes a step.
template <char... kSpecial>
class PlainAscii {
public:
    static bool Holds(std::string_view text) {
        std::size_t at = 0;
        // Whole words are checked first; memcpy reads them at any alignment.
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            if (!WordHolds(word)) {
                return false;
            }
        }
        // The tail of a text of a word or more: its last eight bytes, the checked ones again.
        if (at < text.size() && text.size() >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + text.size() - 8, 8);
            return WordHolds(word);
        }
        // Reached only by texts shorter than eight bytes. A char may be signed, so bytes from 0x80
        // on read as negative and fail c < 0x20.
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c < 0x20 || c >= 0x7F || ((c == kSpecial) || ...)) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    static constexpr std::uint64_t kHigh = 0x80 * kOnes;

    // High bits of the bytes equal to c, with no false mark unless a true one stands below it.
    static std::uint64_t Equal(std::uint64_t word, char c) {
        const std::uint64_t x = word ^ (static_cast<unsigned char>(c) * kOnes);
        // x is zero in exactly the bytes that matched; subtracting one there borrows into the high
        // bit, and ~x drops bytes whose high bit was already set.
        return (x - kOnes) & ~x & kHigh;
    }

    static bool WordHolds(std::uint64_t word) {
        // Clearing each high bit first keeps the additions below from carrying into the next byte:
        // at most 0x7F + 0x60 = 0xDF.
        const std::uint64_t low = word & (0x7F * kOnes);
        // A byte below 0x20 stays under 0x80 after adding 0x60 (0x1F + 0x60 = 0x7F), so the
        // inversion marks it; 0x20 gives 0x80 and no mark.
        const std::uint64_t below20 = ~(low + (0x80 - 0x20) * kOnes);
        // Adding one reaches 0x80 only from 0x7F; or-ing the original word marks every byte from
        // 0x80 on.
        const std::uint64_t from7F = (low + kOnes) | word;
        return (((below20 | from7F) & kHigh) | (Equal(word, kSpecial) | ...)) == 0;
    }
};

using PlainVisible = PlainAscii<'\\'>;
using PlainCsv = PlainAscii<'\\', ',', '"'>;
using PlainJson = PlainAscii<'\\', '"'>;

void AppendEscapedByte(std::string& out, std::string_view prefix, unsigned char byte) {
    out += prefix;
    AppendHexByte(out, byte);
}

// "\xHH" at text[at], or -1.
int EscapedByteAt(std::string_view text, std::size_t at) {
    // Four characters must remain from at, so at + 3 must be a valid index.
    if (at + 3 >= text.size() || text[at] != '\\' || text[at + 1] != 'x') {
        return -1;
    }
    const int high = HexDigitValue(text[at + 2]);
    const int low = HexDigitValue(text[at + 3]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Whether AppendCsvText writes the character at text[at] as "\xHH".
bool EscapedInCsv(std::string_view text, std::size_t at) {
    const Utf8Character character = DecodeUtf8At(text, at);
    // A length of 0 is a byte that is not UTF-8; the tab stays as it is, since a CSV field can
    // carry it.
    return character.length == 0 || (character.codePoint != '\t' && IsControl(character.codePoint));
}

// "\xHH" and a backslash before one of `escapes` read back, the latter as the same place of
// `meanings`; any other backslash stands for itself.
std::string Unescape(std::string_view text, std::string_view escapes, std::string_view meanings) {
    if (text.find('\\') == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pairs are tried before "\xHH", so in the CSV reading "\\x41" gives a backslash then
        // "x41", not the byte 0x41.
        const std::size_t escape =
            text[i] == '\\' && i + 1 < text.size() ? escapes.find(text[i + 1]) : escapes.npos;
        if (escape != escapes.npos) {
            out += meanings[escape];
            // Skips the pair's second character; the loop's ++i passes the backslash.
            ++i;
        } else if (const int byte = EscapedByteAt(text, i); byte >= 0) {
            out += static_cast<char>(byte);
            // Skips "xHH"; with the loop's ++i that is four characters in all.
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void AppendVisibleText(std::string& out, std::string_view text) {
    if (PlainVisible::Holds(text)) {
        out += text;
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character character = DecodeUtf8At(text, i);
        const char32_t c = character.codePoint;
        // A byte that is not UTF-8 is escaped alone, and the walk resumes at the next byte.
        if (character.length == 0) {
            AppendEscapedByte(out, "\\x", static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (IsControl(c)) {
            // Each byte of the character is escaped, so a two-byte C1 character such as U+0085
            // shows as "\xC2\x85", which UnescapeVisibleText turns back into those two bytes.
            for (std::size_t k = 0; k < character.length; ++k) {
                AppendEscapedByte(out, "\\x", static_cast<unsigned char>(text[i + k]));
            }
        } else {
            out.append(text, i, character.length);
        }
        i += character.length;
    }
}

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendVisibleText(out, text);
    return out;
}

std::string UnescapeVisibleText(std::string_view text) {
    return Unescape(text, "\\tnr", "\\\t\n\r");
}

void AppendCsvText(std::string& out, std::string_view text) {
    // The fast path also needs no space at either end, where the field would be quoted; a tab
    // never passes it, being below 0x20.
    if (PlainCsv::Holds(text) && (text.empty() || (text.front() != ' ' && text.back() != ' '))) {
        out += text;
        return;
    }
    std::string field;
    field.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size();) {
        // A byte that is not UTF-8 decodes with length 0; counting it as 1 keeps the walk moving.
        const std::size_t length = std::max<std::size_t>(DecodeUtf8At(text, i).length, 1);
        if (EscapedInCsv(text, i)) {
            for (std::size_t k = 0; k < length; ++k) {
                AppendEscapedByte(field, "\\x", static_cast<unsigned char>(text[i + k]));
            }
        } else if (text[i] == '\\' && i + 1 < text.size() &&
                   (text[i + 1] == '\\' || text[i + 1] == 'x' || EscapedInCsv(text, i + 1))) {
            // Doubled only where the reader would take the backslash with what follows: an input
            // "\x41" would read back as the byte 0x41, and a backslash before U+0001 would give
            // "\\x01", read back as "\" then "x01". Any other backslash is copied and reads back
            // as itself.
            field += "\\\\";
        } else {
            field.append(text, i, length);
        }
        i += length;
    }
    // Quoting is decided on the escaped field: a comma or quote anywhere, or a blank at either
    // end, asks for it.
    const bool quoted = field.find_first_of(",\"") != std::string::npos ||
                        (!field.empty() && (IsBlank(field.front()) || IsBlank(field.back())));
    if (!quoted) {
        out += field;
        return;
    }
    out += '"';
    // Inside the quotes each quote is doubled, so the field a"b is written "a""b".
    for (char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

std::string UnescapeCsvText(std::string_view text) {
    return Unescape(text, "\\", "\\");
}

bool AppendJsonString(std::string& out, std::string_view text) {
    // Both tables are read at the same index: a line feed, at 2 in kJsonEscaped, is written as
    // "\n".
    constexpr std::string_view kJsonEscaped = "\"\\\n\r\t";
    constexpr std::string_view kJsonLetters = "\"\\nrt";
    out += '"';
    if (PlainJson::Holds(text)) {
        out += text;
        out += '"';
        return true;
    }
    bool utf8 = true;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character character = DecodeUtf8At(text, i);
        const char32_t c = character.codePoint;
        if (character.length == 0) {
            // One U+FFFD per byte that is not UTF-8, and the result reports false.
            out += "\\uFFFD";
            utf8 = false;
            ++i;
            continue;
        }
        if (const std::size_t at =
                c < 0x80 ? kJsonEscaped.find(static_cast<char>(c)) : kJsonEscaped.npos;
            at != kJsonEscaped.npos) {
            out += '\\';
            out += kJsonLetters[at];
        } else if (IsControl(c)) {
            AppendEscapedByte(out, "\\u00", static_cast<unsigned char>(c));
        } else {
            out.append(text, i, character.length);
        }
        i += character.length;
    }
    out += '"';
    return utf8;
}

}  // namespace rousebeam::cli
