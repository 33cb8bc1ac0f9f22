#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "wake/HexText.h"

namespace rousebeam {

using MacBytes = std::array<std::uint8_t, 6>;

// A MAC text as the user sees it (UTF-8) brought to one byte per character, since positions
// count characters: Latin-1 characters keep their code, every other character and every byte
// that is not UTF-8 becomes "?", which decodes as 0.
std::string OneBytePerCharacter(std::string_view utf8Text);

// Drops every "-", ":", "." and blank, so each common MAC notation decodes to
// the address it names. Never fails.
std::string RemoveMacSeparators(std::string_view macText);

// The MAC text a wake decodes from the text the user sees: one byte per character, separators
// removed. The window and the command both hand their texts over this way.
std::string MacTextToSend(std::string_view shownMacText);

// Whether the text is exactly six pairs of hex digits, written without separators or in one
// notation used throughout: pairs joined by "-", ":", "." or a blank, or groups of four joined
// by ".". For addresses typed where a mistake must not pass unnoticed.
bool IsStrictMacNotation(std::string_view text);

// Up to eight hex digits, most significant first; any other character counts
// as the digit 0, and a longer text gives 0. Never fails.
std::uint32_t HexToValue(std::string_view text);

// Six bytes as the window writes a MAC, "00-1A-2B-3C-4D-5E"; the command joins them by ":"
// instead, and its network report writes lower-case letters as the kernel's tools do.
std::string MacNotation(const MacBytes& mac, char separator = '-',
                        HexLetters letters = HexLetters::kUpper);

// Reads characters 1 to 12 as six hex pairs; later characters are ignored.
// Throws ERangeError "Range check error" when fewer than 12 are there.
MacBytes DecodeMacText(std::string_view separatorFreeMacText);

}  // namespace rousebeam
