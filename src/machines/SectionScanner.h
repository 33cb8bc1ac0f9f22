#pragma once

#include <cstddef>
#include <string_view>

namespace rousebeam {

// The one place that knows where a section of the machine list's INI text begins and ends,
// with the line syntax of IniSyntax.h. The readers and the planner of saves are built on it.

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
[[gnu::hot]] AfterHeader HeaderOf(void* handler, const HeaderLine& header) {
    return static_cast<Handler*>(handler)->Header(header);
}

template <typename Handler>
[[gnu::hot]] bool EntryOf(void* handler, const EntryLine& entry) {
    return static_cast<Handler*>(handler)->Entry(entry);
}

template <typename Handler>
SectionHandler HandlerFor(Handler& handler) {
    return {&handler, &HeaderOf<Handler>, &EntryOf<Handler>};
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

}  // namespace rousebeam
