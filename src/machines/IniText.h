#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The value cut to kReadValueLimit bytes, never inside a UTF-8 character.
std::string_view CutToReadLimit(std::string_view value);

// A header line or an entry line as the scanner meets it. Offsets count from the start of the
// piece scanned; begin is the line's first byte, end the byte after its line end.
struct HeaderLine {
    std::string_view name;
    std::size_t begin;
    std::size_t end;
};

struct EntryLine {
    std::string_view key;
    std::string_view value;  // without its quotes, uncut
    std::size_t begin;
    std::size_t end;
    std::size_t valueBegin;  // where the value as written starts, after the blanks past "="
    std::size_t valueEnd;    // where the line's content ends, before its line end
};

// What the scanner does after a header line.
enum class AfterHeader { kSkipEntries, kReadEntries, kStop };

// Told what the scanner meets: the object's Header, and in sections whose header asked for
// them its Entry, false from which stops the scan. Plain calls through a pointer, as a C
// parser's callbacks are: no virtual call, whose dynamic type check under UBSan writes to a
// pipe of its own (tests stop a save at a given write).
struct SectionHandler {
    void* handler;
    AfterHeader (*header)(void* handler, const HeaderLine& header);
    bool (*entry)(void* handler, const EntryLine& entry);
};

template <typename Handler>
SectionHandler HandlerFor(Handler& handler) {
    return {
        &handler,
        [](void* h, const HeaderLine& header) { return static_cast<Handler*>(h)->Header(header); },
        [](void* h, const EntryLine& entry) { return static_cast<Handler*>(h)->Entry(entry); }};
}

// The one place that knows where a section begins and ends. Fed a text in pieces of whole lines
// (the last may end without its line end), first piece first, it tells the handler of every
// header line and, in a section whose header asked for them, of every entry line. A whole text
// is one piece. Skipped sections cost one memchr per "[", not a look at every line.
class SectionScanner {
public:
    explicit SectionScanner(SectionHandler handler) : handler_(handler) {}

    // False once the handler stopped the scan; the pieces after that need not be read.
    bool Scan(std::string_view piece, bool atTextStart);
    // Whether the scan is inside a section whose entries it reads, so that the next piece
    // matters whatever it holds.
    bool ReadingEntries() const { return readingEntries_; }

private:
    SectionHandler handler_;
    bool readingEntries_ = false;
    bool stopped_ = false;
};

// Every section name in file order, each once (the first spelling counts), fed as the scanner
// is; textBytes, the whole text's size as far as known, sizes the result once.
class SectionLister {
public:
    explicit SectionLister(std::size_t textBytes);
    void Read(std::string_view piece, bool atTextStart);
    std::vector<std::string> Names() &&;

private:
    template <typename Handler>
    friend SectionHandler HandlerFor(Handler& handler);
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine&) { return true; }  // never asked for: every section is skipped

    std::vector<std::string> names_;
    std::vector<std::uint32_t> hashes_;
    SectionScanner scanner_{HandlerFor(*this)};
};

// Tells cheaply that a piece of whole lines holds no header of a name, so that a search of a
// long list parses only the pieces that may: the longest run of ASCII characters in the name's
// shown form stands, in some letter case, on the header line of every section of that name
// (shown forms keep each ASCII byte as it is). The piece is scanned sixteen places at a time
// for the run's first, middle and last characters; only where all three stand is the whole run
// compared.
class HeaderFilter {
public:
    explicit HeaderFilter(std::string_view name);
    bool MayHold(std::string_view piece) const;

private:
    std::string run_;  // A to Z folded to a to z
};

// One section with the values of the keys asked for, in their order: each the value of the
// key's first entry in the section's first occurrence, cut to kReadValueLimit; empty if none.
struct SectionValues {
    std::string name;  // as the list spells it
    std::vector<std::string> values;
    bool hasEntries = false;  // whether that occurrence holds any entry at all

    bool operator==(const SectionValues&) const = default;
};

// Every section with its keys' values, as SectionLister lists them, fed as the scanner is.
class SectionReader {
public:
    SectionReader(std::vector<std::string_view> keys, std::size_t textBytes);
    void Read(std::string_view piece, bool atTextStart);
    std::vector<SectionValues> Sections() &&;

private:
    template <typename Handler>
    friend SectionHandler HandlerFor(Handler& handler);
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine& entry);

    std::vector<std::string_view> keys_;
    std::vector<SectionValues> sections_;
    std::vector<bool> keySeen_;  // in the section being read: which keys had their entry
    std::vector<std::uint32_t> hashes_;
    SectionScanner scanner_{HandlerFor(*this)};
};

// The first section of each of some names with its keys' values, fed as the scanner is. A few
// names are each looked for with a HeaderFilter, so that a piece that cannot hold any of them
// is not parsed; more are looked up by MachineNameKey. The read ends once each is found.
class SectionFinder {
public:
    SectionFinder(std::vector<std::string_view> keys, const std::vector<std::string>& names);
    // False once no further piece is needed.
    bool Read(std::string_view piece, bool atTextStart);
    // One for each name, in the order given; nullopt for a name the text has no section of.
    std::vector<std::optional<SectionValues>> Found() &&;

private:
    template <typename Handler>
    friend SectionHandler HandlerFor(Handler& handler);
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine& entry);

    std::vector<std::string_view> keys_;
    std::vector<std::optional<SectionValues>> found_;
    std::vector<bool> done_;
    std::vector<std::size_t> sameAs_;  // the name whose section a found name shares
    std::size_t reading_ = 0;          // the name whose section's entries are being read
    std::vector<bool> keySeen_;
    std::size_t missing_;
    std::vector<MachineNameMatcher> matchers_;  // a few names
    std::vector<HeaderFilter> filters_;
    std::unordered_map<std::string, std::vector<std::size_t>> byKey_;  // more names
    SectionScanner scanner_{HandlerFor(*this)};
};

// How a write spells a section name, key or value that the list does not hold yet: as given,
// or as ForCodePage1252List gives it, for a list kept in code page 1252.
enum class NewText { kAsGiven, kCodePage1252 };

// The splice that sets the key to the value. Throws EIniFormatException for a line break in
// any of the three, or an "=" in the key. A value equal to the one stored keeps its line.
Splices PlanWriteEntry(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value, NewText newText = NewText::kAsGiven);

// The splices that remove every section of that name; none when there is none.
Splices PlanRemoveSection(std::string_view text, std::string_view section);

// One machine of a change of many: written as the window's Add/Update writes its three texts
// (MAC, then Subnet, into the name's first section or a new one at the end), or removed as its
// Remove does (every section of the name). The texts are views, so that a large import is
// planned from the text it was read from: what they view must outlive the plan.
struct MachineEdit {
    enum class Kind { kWrite, kRemove };
    Kind kind = Kind::kWrite;
    std::string_view name;
    std::string_view mac;
    std::string_view subnet;
};

// The splices of all the edits at once, as if each were applied in turn with PlanWriteEntry and
// PlanRemoveSection (new lines take the line end of the text as given). found, where given,
// receives for each edit whether its name was there before it: a write found entries (an
// update, not an addition), a remove found a section; names, where given, receives how many
// machines the edits name, each once (names that SameMachineName holds alike are one). Throws
// EIniFormatException, as PlanWriteEntry does, before planning anything.
Splices PlanMachineEdits(std::string_view text, const std::vector<MachineEdit>& edits,
                         NewText newText = NewText::kAsGiven, std::vector<bool>* found = nullptr,
                         std::size_t* names = nullptr);

}  // namespace rousebeam
