#pragma once

#include <string>
#include <string_view>

namespace rousebeam {

// A list saved as "Unicode" by a Windows editor is UTF-16 behind a byte order mark, and
// Windows reads it as such. The store works on UTF-8 text, so such a list is converted in
// whole and back out whole; a save keeps its encoding and byte order, and every line it does
// not change comes back as the same bytes.
enum class ListEncoding { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

ListEncoding EncodingOf(std::string_view fileBytes);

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

// Whether the text of a UTF-16 list converts back to exactly its bytes (not for a file of
// odd length).
bool Utf16RoundTrips(std::string_view fileBytes);

}  // namespace rousebeam
