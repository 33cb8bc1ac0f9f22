/*
 * Spells keys, values and section names so that the tolerant reader of IniSyntax.h gets each text
 * back, and picks the line ends that new lines take. Keys and values get one pair of double quotes
 * where reading would otherwise strip or misread them, and names follow SectionNeedsQuotes. The
 * spellers let line breaks and "=" through, so CheckWritable must reject those first.
 */
#include "machines/IniSyntax.h"

#include "common/LineBreaks.h"
#include "common/TextClasses.h"
#include "machines/ListEncoding.h"

namespace rousebeam {
namespace {

// Keys and values lose one enclosing pair of quotes when read, so a quote at either end needs
// a pair around it.
bool NeedsQuotes(std::string_view s) {
    return !s.empty() &&
           (IsBlank(s.front()) || IsBlank(s.back()) || s.front() == '"' || s.back() == '"');
}

void AppendQuotedIfNeeded(std::string& out, std::string_view s, bool quote) {
    const std::string_view mark = quote ? "\"" : "";
    out.append(mark).append(s).append(mark);
}

void AppendKey(std::string& out, std::string_view key) {
    // A key opening with "[" would read as a header, and one opening with ";" or "#" as a comment,
    // so `[a` goes as `"[a"`.
    bool looksLikeOtherLine =
        !key.empty() && (key.front() == '[' || key.front() == ';' || key.front() == '#');
    AppendQuotedIfNeeded(out, key, looksLikeOtherLine || NeedsQuotes(key));
}

}  // namespace

void AppendSectionName(std::string& out, std::string_view name) {
    AppendQuotedIfNeeded(out, name, SectionNeedsQuotes(name));
}

void AppendValue(std::string& out, std::string_view value) {
    // The reader also strips a pair of single quotes from values, so `'x'` goes as `"'x'"` and
    // reads back with its single quotes.
    const bool inSingleQuote = !value.empty() && (value.front() == '\'' || value.back() == '\'');
    AppendQuotedIfNeeded(out, value, inSingleQuote || NeedsQuotes(value));
}

void AppendEntryLine(std::string& out, std::string_view key, std::string_view value,
                     std::string_view lineEnd) {
    AppendKey(out, key);
    out += '=';
    AppendValue(out, value);
    out += lineEnd;
}

std::string_view ClosingOfLastLine(std::string_view text, std::string_view lineEnd) {
    if (text.empty() || text.back() == '\n') {
        return {};
    }
    if (text.back() == '\r') {
        return lineEnd == "\r\n" ? "\n" : "";
    }
    return lineEnd;
}

std::string_view LineEndOf(std::string_view text) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos || text[end] == '\n') {
        return "\n";
    }
    // Only an LF right after the first CR makes CR LF: `a` CR LF `b` gives CR LF, while `a` CR
    // `b`, or a text ending in its CR, gives a lone CR.
    return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

void CheckWritable(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
        throw EIniFormatException("A line break cannot be saved in a machine name or value");
    }
    if (key.find('=') != std::string_view::npos) {
        throw EIniFormatException("An \"=\" cannot be saved in a key name");
    }
}

bool SectionNeedsQuotes(std::string_view name) {
    // Each pass peels one enclosing pair, two bytes shorter: `"a "` needs quotes because its
    // inside `a ` ends in a blank, while `"nas"` comes down to `nas` and needs none.
    for (;; name = WithoutQuotes(name)) {
        if (!name.empty() && (IsBlank(name.front()) || IsBlank(name.back()))) {
            return true;
        }
        if (!IsInQuotes(name)) {
            return false;
        }
    }
}

Splices KeepMarkedLineOffTheStart(std::string_view text, Splices splices) {
    if (splices.empty() || splices.front().begin != 0 || text.starts_with(kUtf8ByteOrderMark)) {
        return splices;
    }
    std::string start;  // the first bytes of the new text
    ForEachPiece(text, splices, [&](std::string_view piece) {
        start.append(piece.substr(0, kUtf8ByteOrderMark.size() - start.size()));
        return start.size() < kUtf8ByteOrderMark.size();
    });
    // Only a new text that opens with the mark gets the file's line end before it, which keeps the
    // mark inside a line rather than at the start.
    if (start == kUtf8ByteOrderMark) {
        splices.front().insert.insert(0, LineEndOf(text));
    }
    return splices;
}

}  // namespace rousebeam
