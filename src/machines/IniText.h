#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Exception.h"
#include "machines/ListEncoding.h"
#include "machines/Splice.h"

namespace rousebeam {

// A name or value that the line format cannot hold; raised before anything is written.
ROUSEBEAM_EXCEPTION_CLASS(EIniFormatException, Exception);

// The machine list's INI text, parsed and rewritten in memory.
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

// Largest value a read gives back, 2,047 bytes; a longer value is cut to its first 2,047.
inline constexpr std::size_t kReadValueLimit = 2047;

// Every section name in file order, each once (the first spelling counts).
std::vector<std::string> ListSections(std::string_view text);

// ListSections of a text read in pieces of whole lines (the last may end without its line end),
// first piece first; textBytes, the whole text's size as far as known, sizes the result once.
class SectionLister {
public:
    explicit SectionLister(std::size_t textBytes);
    void Read(std::string_view piece, bool atTextStart);
    std::vector<std::string> Names() &&;

private:
    std::vector<std::string> names_;
    std::vector<std::uint32_t> hashes_;
};

// Offsets of one line: its first byte, and the byte after its line end.
struct LineSpan {
    std::size_t begin;
    std::size_t end;
};

// The first header line in a piece of whole lines, or the first of the name when one is given.
std::optional<LineSpan> FindHeaderLine(std::string_view piece, bool atTextStart,
                                       const MachineNameMatcher* name = nullptr);

// Tells cheaply that a piece of whole lines holds no header of a name, so that a search of a
// long list parses only the pieces that may: the longest run of ASCII characters in the name's
// shown form stands, in some letter case, on the header line of every section of that name
// (shown forms keep each ASCII byte as it is). One character of the run, the rarest in the
// first piece, is looked for; each place it stands is checked against the whole run.
class HeaderFilter {
public:
    explicit HeaderFilter(std::string_view name);
    bool MayHold(std::string_view piece);

private:
    std::string run_;  // A to Z folded to a to z
    std::size_t probe_ = std::string::npos;
};

// True when the section exists and its first occurrence holds at least one entry.
bool HasSection(std::string_view text, std::string_view section);

// The key's value in the section, uncut; nullopt when the section or the key is missing.
std::optional<std::string_view> ReadEntry(std::string_view text, std::string_view section,
                                          std::string_view key);

// The key/value pairs of the section's first occurrence, in file order.
std::vector<std::pair<std::string_view, std::string_view>> ReadSection(std::string_view text,
                                                                       std::string_view section);

// One section with its entries, in file order.
struct Section {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> entries;
};

// Every section with its entries in one pass, as ListSections lists them: in file order, the
// first of repeated sections only.
std::vector<Section> ReadSections(std::string_view text);

// The first section of the name (SameMachineName) with its entries; nullopt when there is none.
std::optional<Section> FindSection(std::string_view text, std::string_view name);

// The value cut to kReadValueLimit bytes, never inside a UTF-8 character.
std::string_view CutToReadLimit(std::string_view value);

// How a write spells a section name, key or value that the list does not hold yet: as given,
// or as ForCodePage1252List gives it, for a list kept in code page 1252.
enum class NewText { kAsGiven, kCodePage1252 };

// The splice that sets the key to the value. Throws EIniFormatException for a line break in
// any of the three, or an "=" in the key. A value equal to the one stored keeps its line.
Splices PlanWriteEntry(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value, NewText newText = NewText::kAsGiven);

// The splices that remove every section of that name; none when there is none.
Splices PlanRemoveSection(std::string_view text, std::string_view section);

// The same two as whole new texts; RemoveSection gives nullopt when nothing changes.
std::string WriteEntry(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value, NewText newText = NewText::kAsGiven);
std::optional<std::string> RemoveSection(std::string_view text, std::string_view section);

}  // namespace rousebeam
