#pragma once

#include <string>
#include <string_view>

#include "wake/HexText.h"

namespace rousebeam::cli {

// The escapes of the command's texts, each beside the reading that reverses it. A text from the
// list or the command line is outside input: what reaches a terminal never moves the cursor or
// starts a line.

// A text as it may reach a terminal: a backslash shows as "\\", a tab, line feed and carriage
// return as "\t", "\n" and "\r", every other control character (C0, DEL, C1) and every byte
// that is not UTF-8 as "\xHH" for each of its bytes. Bash's printf %b gives it back.
std::string VisibleText(std::string_view text);
void AppendVisibleText(std::string& out, std::string_view text);
// VisibleText reversed: "\\", "\t", "\n", "\r" and "\xHH"; a backslash that starts none of
// them stands for itself.
std::string UnescapeVisibleText(std::string_view text);

// A text as one CSV field, escaped as a terminal may see it: control characters other than the
// tab, and bytes that are not UTF-8, as "\xHH"; a backslash as "\\" where it would otherwise
// start one of these escapes (before "\", "x" or such an escape). Quoted where RFC 4180 asks,
// and where blanks end it.
void AppendCsvText(std::string& out, std::string_view text);
// The CSV reading of AppendCsvText's escapes, once the field's quotes are gone: "\\" and "\xHH".
std::string UnescapeCsvText(std::string_view text);

// A text as a JSON string: JSON escapes for quotes, backslashes and control characters (C1 and
// DEL too), \uFFFD for each byte that is not UTF-8. The JSON reader of imports reverses it.
// False when a byte was not UTF-8, which the caller would otherwise look for again.
bool AppendJsonString(std::string& out, std::string_view text);

}  // namespace rousebeam::cli
