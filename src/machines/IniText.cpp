#include "machines/IniText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/AsciiCase.h"
#include "common/Utf8.h"
#include "machines/ListEncoding.h"
#include "machines/RepeatedNames.h"

namespace rousebeam {
namespace {


bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool IsInQuotes(std::string_view s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}

std::string_view WithoutQuotes(std::string_view s) {
    return s.substr(1, s.size() - 2);
}

std::string_view UnquoteKey(std::string_view s) {
    return IsInQuotes(s) ? WithoutQuotes(s) : s;
}

// Windows keeps every quote of a header, so a section name is quoted only where the reader
// would otherwise lose blanks at either end. A name in quotes whose inside would need them is
// quoted too, or a second reading would strip them: `"a "` goes as `[""a ""]`.
bool SectionNeedsQuotes(std::string_view name) {
    for (;; name = WithoutQuotes(name)) {
        if (!name.empty() && (IsBlank(name.front()) || IsBlank(name.back()))) {
            return true;
        }
        if (!IsInQuotes(name)) {
            return false;
        }
    }
}

// Strips the quotes only where SectionNeedsQuotes would have added them: `["nas"]` is "nas"
// with its quotes, as on Windows.
std::string_view UnquoteSection(std::string_view s) {
    return IsInQuotes(s) && SectionNeedsQuotes(WithoutQuotes(s)) ? WithoutQuotes(s) : s;
}

// Windows drops one enclosing pair of either kind of quote from a value.
std::string_view UnquoteValue(std::string_view s) {
    if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'')) {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

struct Line {
    std::size_t begin = 0;     // offset of the first byte
    std::size_t end = 0;       // offset after the line end
    std::string_view content;  // without the line end and a byte order mark
};

class LineReader {
public:
    // A piece of a text other than its first starts with a whole line, but with no byte order
    // mark.
    explicit LineReader(std::string_view text, bool atTextStart = true)
        : text_(text), atTextStart_(atTextStart) {}

    bool Next(Line& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        // A line ends at LF, CR LF or, as on Windows, a CR alone.
        line.begin = pos_;
        std::size_t contentEnd = FindLineEnd(pos_);
        bool crLf = contentEnd + 1 < text_.size() && text_[contentEnd] == '\r' &&
                    text_[contentEnd + 1] == '\n';
        line.end = std::min(contentEnd + (crLf ? 2 : 1), text_.size());
        line.content = text_.substr(pos_, contentEnd - pos_);
        if (pos_ == 0 && atTextStart_ && line.content.starts_with(kUtf8ByteOrderMark)) {
            line.content.remove_prefix(kUtf8ByteOrderMark.size());
        }
        pos_ = line.end;
        return true;
    }

    // Skips to the next line whose first byte other than blanks is "[". One memchr per "["
    // instead of one per line is what makes skipping other sections cheap.
    bool NextHeaderCandidate(Line& line) {
        for (std::size_t at = pos_; (at = Find('[', at, text_.size())) < text_.size(); ++at) {
            std::size_t lineStart = at;
            while (lineStart > pos_ && IsBlank(text_[lineStart - 1])) {
                --lineStart;
            }
            if (lineStart == pos_ || IsLineEnd(text_[lineStart - 1])) {
                pos_ = lineStart;
                return Next(line);
            }
            if (lineStart == kUtf8ByteOrderMark.size() && pos_ == 0 && atTextStart_ &&
                text_.starts_with(kUtf8ByteOrderMark)) {
                return Next(line);
            }
        }
        pos_ = text_.size();
        return false;
    }

private:
    // Offset of the first CR or LF from from on, or the end. Lines are short: eight bytes at a
    // time beat two calls of memchr on each.
    std::size_t FindLineEnd(std::size_t from) const {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x80 * kOnes;
        for (; from + 8 <= text_.size(); from += 8) {
            std::uint64_t word;
            std::memcpy(&word, text_.data() + from, 8);
            std::uint64_t lf = word ^ ('\n' * kOnes);
            std::uint64_t cr = word ^ ('\r' * kOnes);
            // A zero byte in either marks a line end; the lowest one found is the first.
            std::uint64_t found = ((lf - kOnes) & ~lf & kHigh) | ((cr - kOnes) & ~cr & kHigh);
            if (found != 0) {
                return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            }
        }
        while (from < text_.size() && !IsLineEnd(text_[from])) {
            ++from;
        }
        return from;
    }

    // Offset of the first c in [from, to), or to when there is none.
    std::size_t Find(char c, std::size_t from, std::size_t to) const {
        const void* found = std::memchr(text_.data() + from, c, to - from);
        return found == nullptr
                   ? to
                   : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
    }

    std::string_view text_;
    bool atTextStart_;
    std::size_t pos_ = 0;
};

enum class LineKind { kOther, kHeader, kEntry };

struct ParsedLine {
    LineKind kind = LineKind::kOther;
    std::string_view name;  // section name or key
    std::string_view value;
    std::size_t valueBegin = 0;  // offset in the line's content where the raw value starts
};

ParsedLine Parse(std::string_view content) {
    ParsedLine parsed;
    std::size_t start = 0;
    while (start < content.size() && IsBlank(content[start])) {
        ++start;
    }
    if (start == content.size() || content[start] == ';' || content[start] == '#') {
        return parsed;
    }
    if (content[start] == '[') {
        std::size_t close = content.rfind(']');
        if (close != std::string_view::npos && close > start) {
            parsed.kind = LineKind::kHeader;
            parsed.name = UnquoteSection(TrimBlanks(content.substr(start + 1, close - start - 1)));
        }
        return parsed;
    }
    std::size_t equals = content.find('=', start);
    if (equals == std::string_view::npos) {
        return parsed;
    }
    parsed.kind = LineKind::kEntry;
    parsed.name = UnquoteKey(TrimBlanks(content.substr(start, equals - start)));
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && IsBlank(content[valueBegin])) {
        ++valueBegin;
    }
    parsed.valueBegin = valueBegin;
    parsed.value = UnquoteValue(TrimBlanks(content.substr(valueBegin)));
    return parsed;
}

// Walks the lines of the first section of one name.
class SectionWalker {
public:
    SectionWalker(std::string_view text, std::string_view section)
        : lines_(text), section_(section) {}

    // Finds the header; false when the section is missing.
    bool FindHeader() {
        while (lines_.NextHeaderCandidate(line_)) {
            ParsedLine parsed = Parse(line_.content);
            if (parsed.kind == LineKind::kHeader && section_.Matches(parsed.name)) {
                header_ = line_;
                return true;
            }
        }
        return false;
    }

    // Next entry line of the section; false at the next header or the end.
    bool NextEntry(ParsedLine& entry) {
        while (lines_.Next(line_)) {
            ParsedLine parsed = Parse(line_.content);
            if (parsed.kind == LineKind::kHeader) {
                return false;
            }
            if (parsed.kind == LineKind::kEntry) {
                entry = parsed;
                return true;
            }
        }
        return false;
    }

    const Line& CurrentLine() const { return line_; }
    const Line& Header() const { return header_; }

private:
    LineReader lines_;
    MachineNameMatcher section_;
    Line line_;
    Line header_;
};

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Keys and values lose one enclosing pair of quotes when read, so a quote at either end needs
// a pair around it.
bool NeedsQuotes(std::string_view s) {
    return !s.empty() &&
           (IsBlank(s.front()) || IsBlank(s.back()) || s.front() == '"' || s.back() == '"');
}

bool ValueNeedsQuotes(std::string_view s) {
    return NeedsQuotes(s) || (!s.empty() && (s.front() == '\'' || s.back() == '\''));
}

void AppendQuotedIfNeeded(std::string& out, std::string_view s, bool quote) {
    if (quote) {
        out += '"';
        out += s;
        out += '"';
    } else {
        out += s;
    }
}

void AppendSectionName(std::string& out, std::string_view name) {
    AppendQuotedIfNeeded(out, name, SectionNeedsQuotes(name));
}

void AppendValue(std::string& out, std::string_view value) {
    AppendQuotedIfNeeded(out, value, ValueNeedsQuotes(value));
}

void AppendKey(std::string& out, std::string_view key) {
    bool looksLikeOtherLine =
        !key.empty() && (key.front() == '[' || key.front() == ';' || key.front() == '#');
    AppendQuotedIfNeeded(out, key, looksLikeOtherLine || NeedsQuotes(key));
}

// "key=value" and a line end, quoted where the reader would otherwise lose something.
void AppendEntryLine(std::string& out, std::string_view key, std::string_view value,
                     std::string_view lineEnd) {
    AppendKey(out, key);
    out += '=';
    AppendValue(out, value);
    out += lineEnd;
}

// What must come before a line added at the end of the text. A last line without its line
// end gets one; one ending in a lone CR is complete, but in a CR LF file it gets its LF.
std::string_view ClosingOfLastLine(std::string_view text, std::string_view lineEnd) {
    if (text.empty() || text.back() == '\n') {
        return {};
    }
    if (text.back() == '\r') {
        return lineEnd == "\r\n" ? "\n" : "";
    }
    return lineEnd;
}

// New lines take the line end of the file's first line: LF, CR LF or CR; a new file gets LF.
std::string_view LineEndOf(std::string_view text) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos || text[end] == '\n') {
        return "\n";
    }
    return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

void CheckWritable(std::string_view section, std::string_view key, std::string_view value) {
    // Written as it stands, a line break would forge further headers or entries.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
        throw EIniFormatException("A line break cannot be saved in a machine name or value");
    }
    if (key.find('=') != std::string_view::npos) {
        throw EIniFormatException("An \"=\" cannot be saved in a key name");
    }
}

}  // namespace

SectionLister::SectionLister(std::size_t textBytes) {
    // A machine takes a header and two entries, some forty bytes or more: one name per 32 bytes
    // allocates the result once for any real list, and pages it never touches cost nothing.
    // Growing it instead would touch twice the fresh pages, and fresh pages are what a large
    // list costs most.
    const std::size_t expected = textBytes / 32 + 1;
    names_.reserve(expected);
    hashes_.reserve(expected);
}

void SectionLister::Read(std::string_view piece, bool atTextStart) {
    Line line;
    for (LineReader lines(piece, atTextStart); lines.NextHeaderCandidate(line);) {
        ParsedLine parsed = Parse(line.content);
        if (parsed.kind == LineKind::kHeader) {
            names_.emplace_back(parsed.name);
            // Hashed while each name is fresh in the cache, not in a second pass over them all.
            hashes_.push_back(NameHash(parsed.name));
        }
    }
}

std::vector<std::string> SectionLister::Names() && {
    EraseRepeated(names_, FindRepeatedNames(hashes_, [&](std::size_t i) -> std::string_view {
                      return names_[i];
                  }));
    return std::move(names_);
}

std::vector<std::string> ListSections(std::string_view text) {
    SectionLister lister(text.size());
    lister.Read(text, true);
    return std::move(lister).Names();
}

std::optional<LineSpan> FindHeaderLine(std::string_view piece, bool atTextStart,
                                       const MachineNameMatcher* name) {
    Line line;
    for (LineReader lines(piece, atTextStart); lines.NextHeaderCandidate(line);) {
        ParsedLine parsed = Parse(line.content);
        if (parsed.kind == LineKind::kHeader && (name == nullptr || name->Matches(parsed.name))) {
            return LineSpan{line.begin, line.end};
        }
    }
    return std::nullopt;
}

HeaderFilter::HeaderFilter(std::string_view name) {
    const std::string shown = ShownText(name);
    std::size_t longest = 0;
    std::size_t longestLength = 0;
    for (std::size_t at = 0; at < shown.size();) {
        std::size_t end = at;
        while (end < shown.size() && static_cast<unsigned char>(shown[end]) < 0x80) {
            ++end;
        }
        if (end - at > longestLength) {
            longest = at;
            longestLength = end - at;
        }
        at = end + 1;
    }
    for (char c : std::string_view(shown).substr(longest, longestLength)) {
        run_ += FoldAsciiCase(c);
    }
}

bool HeaderFilter::MayHold(std::string_view piece) {
    if (run_.empty()) {
        return true;
    }
    if (probe_ == std::string::npos) {
        std::size_t counts[128] = {};
        for (char c : piece) {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                ++counts[FoldAsciiCase(byte)];
            }
        }
        probe_ = 0;
        for (std::size_t i = 1; i < run_.size(); ++i) {
            if (counts[static_cast<unsigned char>(run_[i])] <=
                counts[static_cast<unsigned char>(run_[probe_])]) {
                probe_ = i;
            }
        }
    }
    const char folded = run_[probe_];
    const char other =
        folded >= 'a' && folded <= 'z' ? static_cast<char>(folded - 'a' + 'A') : folded;
    auto holdsRunAround = [&](std::size_t hit) {
        return hit >= probe_ && hit - probe_ + run_.size() <= piece.size() &&
               EqualsIgnoringAsciiCase(piece.substr(hit - probe_, run_.size()), run_);
    };
    for (char c : {folded, other}) {
        for (std::size_t from = 0;;) {
            const void* found = std::memchr(piece.data() + from, c, piece.size() - from);
            if (found == nullptr) {
                break;
            }
            std::size_t hit =
                static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
            if (holdsRunAround(hit)) {
                return true;
            }
            from = hit + 1;
        }
        if (other == folded) {
            break;
        }
    }
    return false;
}

bool HasSection(std::string_view text, std::string_view section) {
    SectionWalker walker(text, section);
    ParsedLine entry;
    return walker.FindHeader() && walker.NextEntry(entry);
}

std::optional<std::string_view> ReadEntry(std::string_view text, std::string_view section,
                                          std::string_view key) {
    SectionWalker walker(text, section);
    if (!walker.FindHeader()) {
        return std::nullopt;
    }
    ParsedLine entry;
    while (walker.NextEntry(entry)) {
        if (SameMachineName(entry.name, key)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::string_view, std::string_view>> ReadSection(std::string_view text,
                                                                       std::string_view section) {
    std::optional<Section> found = FindSection(text, section);
    return found ? std::move(found->entries) : decltype(found->entries){};
}

std::optional<Section> FindSection(std::string_view text, std::string_view name) {
    SectionWalker walker(text, name);
    if (!walker.FindHeader()) {
        return std::nullopt;
    }
    Section section{Parse(walker.Header().content).name, {}};
    ParsedLine entry;
    while (walker.NextEntry(entry)) {
        section.entries.emplace_back(entry.name, entry.value);
    }
    return section;
}

std::string_view CutToReadLimit(std::string_view value) {
    return CutUtf8(value, kReadValueLimit);
}

std::vector<Section> ReadSections(std::string_view text) {
    std::vector<Section> sections;
    std::vector<std::uint32_t> hashes;
    Line line;
    for (LineReader lines(text); lines.Next(line);) {
        ParsedLine parsed = Parse(line.content);
        if (parsed.kind == LineKind::kHeader) {
            sections.push_back({parsed.name, {}});
            hashes.push_back(NameHash(parsed.name));
        } else if (parsed.kind == LineKind::kEntry && !sections.empty()) {
            sections.back().entries.emplace_back(parsed.name, parsed.value);
        }
    }
    EraseRepeated(sections,
                  FindRepeatedNames(hashes, [&](std::size_t i) { return sections[i].name; }));
    return sections;
}

Splices PlanWriteEntry(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value, NewText newText) {
    CheckWritable(section, key, value);
    auto spelled = [newText](std::string_view s) {
        return newText == NewText::kCodePage1252 ? ForCodePage1252List(s)
                                                 : std::string(s);
    };
    std::string_view lineEnd = LineEndOf(text);
    Splice splice;

    SectionWalker walker(text, section);
    if (!walker.FindHeader()) {
        splice.begin = splice.end = text.size();
        splice.insert += ClosingOfLastLine(text, lineEnd);
        splice.insert += '[';
        AppendSectionName(splice.insert, spelled(section));
        splice.insert += ']';
        splice.insert += lineEnd;
        AppendEntryLine(splice.insert, spelled(key), spelled(value), lineEnd);
        return {std::move(splice)};
    }

    Line after = walker.Header();
    ParsedLine entry;
    while (walker.NextEntry(entry)) {
        const Line& line = walker.CurrentLine();
        if (SameMachineName(entry.name, key)) {
            // Keep the key's spelling and the blanks before the value; replace the value only.
            // A value that stays the same keeps its line as it stands, quotes and all; the
            // empty splice still writes the file, so a list that cannot be written says so.
            std::size_t contentBegin = static_cast<std::size_t>(line.content.data() - text.data());
            splice.begin = contentBegin + entry.valueBegin;
            splice.end = contentBegin + line.content.size();
            std::string written = spelled(value);
            if (entry.value == value || entry.value == written) {
                splice.end = splice.begin;
            } else {
                AppendValue(splice.insert, written);
            }
            return {std::move(splice)};
        }
        after = line;
    }

    // A new key goes right after the section's last entry, ahead of comments and blank lines.
    splice.begin = splice.end = after.end;
    if (after.end == text.size()) {
        splice.insert += ClosingOfLastLine(text, lineEnd);
    }
    AppendEntryLine(splice.insert, spelled(key), spelled(value), lineEnd);
    return {std::move(splice)};
}

Splices PlanRemoveSection(std::string_view text, std::string_view section) {
    // Every section of the name goes, so a repeated one cannot bring a removed machine back.
    // Comments and blank lines after a section's last entry stay: they tend to belong to
    // what follows.
    Splices splices;
    const MachineNameMatcher removed(section);
    LineReader lines(text);
    Line line;
    bool inRemoved = false;
    while (inRemoved ? lines.Next(line) : lines.NextHeaderCandidate(line)) {
        ParsedLine parsed = Parse(line.content);
        if (parsed.kind == LineKind::kHeader) {
            inRemoved = removed.Matches(parsed.name);
            if (inRemoved) {
                // A byte order mark stays where it is when the first section goes.
                std::size_t begin = line.begin == 0 && text.starts_with(kUtf8ByteOrderMark)
                                        ? kUtf8ByteOrderMark.size()
                                        : line.begin;
                splices.push_back({begin, line.end, {}});
            }
        } else if (parsed.kind == LineKind::kEntry && inRemoved) {
            splices.back().end = line.end;
        }
    }
    return splices;
}

std::string WriteEntry(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value, NewText newText) {
    return ApplySplices(text, PlanWriteEntry(text, section, key, value, newText));
}

std::optional<std::string> RemoveSection(std::string_view text, std::string_view section) {
    Splices splices = PlanRemoveSection(text, section);
    if (splices.empty()) {
        return std::nullopt;
    }
    return ApplySplices(text, splices);
}

}  // namespace rousebeam
