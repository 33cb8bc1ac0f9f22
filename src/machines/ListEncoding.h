#pragma once

#include <string>
#include <string_view>

namespace rousebeam {

// How the list's bytes become the texts the user sees, and back.
//
// Texts: the Windows build stored every name and value in its ANSI code page, usually 1252;
// this build writes UTF-8, and code page 1252 into a list from the Windows build wherever that
// shows the same (ForCodePage1252List). A stored text that is valid UTF-8 shows as UTF-8; any
// other shows as code page 1252, so a list brought over from Windows looks as it did there.
// Going back, a text the user left as it was shown goes back as the very bytes it was read
// from, so every front end acts on the section the user sees.
//
// Files: a list saved as "Unicode" by a Windows editor is UTF-16 behind a byte order mark, and
// Windows reads it as such. The store works on UTF-8 text, so such a list is converted whole
// and back out whole; a save keeps its encoding and byte order, and every line it does not
// change comes back as the same bytes.

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsUtf8(std::string_view bytes);

// What the user sees of stored bytes, in UTF-8.
std::string ShownText(std::string_view stored);
// The same in place: a UTF-8 text, nearly every one, stays as it is, without a copy.
void MakeShown(std::string& text);

// The bytes to hand back for a text the user sees: the stored bytes when the text is their
// shown form, else the text itself, in UTF-8 (the store puts new text into a list from the
// Windows build as ForCodePage1252List gives it).
std::string StoredText(std::string_view shown, std::string_view stored);

// A new UTF-8 text as it goes into a list kept in code page 1252: in that code page when every
// character has a code there, so that Windows shows it too; else as it is. Both show here as
// the text: code page 1252 bytes that happen to be valid UTF-8 (a typed "Ã©" gives C3 A9, which
// would show as "é") go in as UTF-8 as well. Bytes that are not UTF-8 are stored bytes already
// and stay as they are.
std::string ForCodePage1252List(std::string_view text);

enum class ListEncoding { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

ListEncoding EncodingOf(std::string_view fileBytes);

// A UTF-16 list whose last unit is cut off: the window reads it without that byte, a reader
// that must not guess fails, and a save never touches it.
bool IsOddUtf16List(std::string_view fileBytes);

// Whether the list is one from the Windows build, kept in code page 1252, so that new text goes
// in that code page: a list of bytes (no UTF-16 byte order mark) that has no UTF-8 byte order
// mark and is not valid UTF-8 as a whole. One byte from 0x80 up outside a UTF-8 character is
// enough: UTF-8 text never has one, and a list that already mixes in some UTF-8 text is still
// the Windows build's. A list that is valid UTF-8 throughout, ASCII only or empty is UTF-8.
bool IsCodePage1252List(std::string_view fileBytes);

// The UTF-8 text of a UTF-16 list, without its byte order mark. A surrogate without its
// partner is kept in the three-byte form UTF-8 would give it, so that it converts back.
std::string Utf16ToText(std::string_view fileBytes, ListEncoding encoding);

// The file bytes for the text, byte order mark first. A byte that is not UTF-8 is taken as a
// code page 1252 character, as it shows.
std::string TextToUtf16(std::string_view text, ListEncoding encoding);

// Whether the text of a UTF-16 list converts back to exactly its bytes (never for an odd one).
bool Utf16RoundTrips(std::string_view fileBytes);

}  // namespace rousebeam
