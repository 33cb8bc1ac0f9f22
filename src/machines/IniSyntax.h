#pragma once

#include <string>
#include <string_view>

#include "common/Exception.h"
#include "machines/Splice.h"

namespace rousebeam {

// The line syntax of the machine list's INI text: how a line reads and how a written one is
// spelt.
//
// Reading is tolerant, and reads what Windows reads: LF, CR LF or a lone CR end a line; a UTF-8
// byte order mark, blank lines, comment lines starting with ";" or "#", lines before the first
// header or without "=", and blanks around names, "=" and values. A header runs from its first
// "[" to its last "]", so a name may hold "]". A line starting with "[" but holding no "]" is
// ignored. The first of repeated sections or keys is the one read and written. Names are the
// same when SameMachineName says so (shown forms, A to Z folded to a to z only).
//
// Writing quotes a key or value that starts or ends with a blank or a double quote (a value
// also for a single quote), and a key starting with "[", ";" or "#": the text goes between two
// double quotes, and the reader strips exactly one enclosing pair after trimming the blanks (for
// values a pair of single quotes too, as Windows does). Windows keeps the quotes of a header,
// so a section name is quoted only when it starts or ends with a blank (or is itself in quotes
// around such a name), and a header loses its quotes only where a write would have added them:
// `iMac 27"` is written `[iMac 27"]`, and `["nas"]` reads as "nas" with its quotes. No escapes
// are needed, so every text without a line break round-trips. New lines take the line end of
// the file's first line. A rewrite touches only the lines it must; every other byte stays as
// it was.

// A name or value that the line format cannot hold; raised before anything is written.
ROUSEBEAM_EXCEPTION_CLASS(EIniFormatException, Exception);

// Reading. Keys lose one enclosing pair of double quotes.
inline bool IsInQuotes(std::string_view s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}

inline std::string_view WithoutQuotes(std::string_view s) {
    return s.substr(1, s.size() - 2);
}

inline std::string_view UnquoteKey(std::string_view s) {
    return IsInQuotes(s) ? WithoutQuotes(s) : s;
}

// A name in quotes whose inside would need them is quoted too, or a second reading would strip
// them: `"a "` goes as `[""a ""]`.
bool SectionNeedsQuotes(std::string_view name);

inline std::string_view UnquoteSection(std::string_view s) {
    return IsInQuotes(s) && SectionNeedsQuotes(WithoutQuotes(s)) ? WithoutQuotes(s) : s;
}

inline std::string_view UnquoteValue(std::string_view s) {
    const bool quoted =
        s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'');
    return quoted ? WithoutQuotes(s) : s;
}

// Writing.
void AppendSectionName(std::string& out, std::string_view name);
void AppendValue(std::string& out, std::string_view value);
// "key=value" and a line end, quoted where the reader would otherwise lose something.
void AppendEntryLine(std::string& out, std::string_view key, std::string_view value,
                     std::string_view lineEnd);
// What must come before a line added at the end of the text. A last line without its line
// end gets one; one ending in a lone CR is complete, but in a CR LF file it gets its LF.
std::string_view ClosingOfLastLine(std::string_view text, std::string_view lineEnd);
// New lines take the line end of the file's first line: LF, CR LF or CR; a new file gets LF.
std::string_view LineEndOf(std::string_view text);
// Throws EIniFormatException for a line break in any of the three, or an "=" in the key:
// written as it stands, either would forge further headers or entries.
void CheckWritable(std::string_view section, std::string_view key, std::string_view value);

// A byte order mark that opens a line inside the text is part of that line, but at the very
// start of a text it is read as no text at all. A removal that leaves such a line first would
// change what it reads as (a header could appear); a line end kept before it stops that.
Splices KeepMarkedLineOffTheStart(std::string_view text, Splices splices);

}  // namespace rousebeam
