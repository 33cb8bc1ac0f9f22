#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Exception.h"
#include "machines/IniSyntax.h"
#include "machines/ListEncoding.h"
#include "machines/Splice.h"

namespace rousebeam {

// The machine list's INI text, parsed and rewritten in memory, with the line syntax of
// IniSyntax.h: the one scanner, the readers built on it and the planner of all saves.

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
// is; textBytes, the whole text's size as far as known, sizes the result once. One that keeps
// no names gathers their hashes only, for RepeatedHashes.
class SectionLister {
public:
    enum class Keep { kNames, kHashesOnly };
    explicit SectionLister(std::size_t textBytes, Keep keep = Keep::kNames);
    void Read(std::string_view piece, bool atTextStart);
    std::vector<std::string> Names() &&;
    // The hashes of the names that the text repeats, sorted, each once (SectionStream).
    std::vector<std::uint32_t> RepeatedHashes() &&;

private:
    template <typename Handler>
    friend SectionHandler HandlerFor(Handler& handler);
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine&) { return true; }  // never asked for: every section is skipped

    bool keepNames_;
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

    std::vector<MachineNameMatcher> keys_;
    std::vector<SectionValues> sections_;
    std::vector<bool> keySeen_;  // in the section being read: which keys had their entry
    std::vector<std::uint32_t> hashes_;
    SectionScanner scanner_{HandlerFor(*this)};
};

// Every section as SectionReader gives them, handed on one by one as soon as each ends, for a
// reader whose memory must not grow with the rows: a first read by a SectionLister that keeps
// no names gives the hashes of the names the text repeats (4 bytes a section while it reads),
// and this second read keeps only the names of those hashes, to tell a repeat.
class SectionStream {
public:
    // Told each section; the section is valid only during the call.
    using Take = std::function<void(const SectionValues&)>;
    SectionStream(std::vector<std::string_view> keys, std::vector<std::uint32_t> repeatedHashes,
                  Take take);
    void Read(std::string_view piece, bool atTextStart);
    // Hands on the last section.
    void Finish();

private:
    template <typename Handler>
    friend SectionHandler HandlerFor(Handler& handler);
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine& entry);

    std::vector<MachineNameMatcher> keys_;
    std::vector<std::uint32_t> repeatedHashes_;
    std::vector<std::pair<std::uint32_t, std::string>> kept_;  // first names of those hashes
    Take take_;
    SectionValues section_;
    bool pending_ = false;  // section_ is a first occurrence still to be handed on
    std::vector<bool> keySeen_;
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

    std::vector<MachineNameMatcher> keys_;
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

// One machine of a save: written (MAC, then Subnet, into the name's first section, each key's
// first entry replaced or a new entry after the section's last, or a new section at the end;
// a value equal to the one stored keeps its line), or removed (every section of the name, so
// that a repeated one cannot bring it back; comments and blank lines after a section's last
// entry stay, as they tend to belong to what follows). The texts are views, so that a large import
// is planned from the text it was read from: what they view must outlive the plan.
struct MachineEdit {
    enum class Kind { kWrite, kRemove };
    Kind kind = Kind::kWrite;
    std::string_view name;
    std::string_view mac;
    std::string_view subnet;
};

// The one planner of every save: the splices of all the edits at once, as if each were applied
// in turn (new lines take the line end of the text as given). found, where given,
// receives for each edit whether its name was there before it: a write found entries (an
// update, not an addition), a remove found a section; names, where given, receives how many
// machines the edits name, each once (names that SameMachineName holds alike are one). Throws
// EIniFormatException, as CheckWritable does, before planning anything.
Splices PlanMachineEdits(std::string_view text, const std::vector<MachineEdit>& edits,
                         NewText newText = NewText::kAsGiven, std::vector<bool>* found = nullptr,
                         std::size_t* names = nullptr);

}  // namespace rousebeam
