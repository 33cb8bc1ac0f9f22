#include "machines/IniText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/AsciiCase.h"

namespace rousebeam::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

struct Line {
    std::size_t begin = 0;     // offset of the first byte
    std::size_t end = 0;       // offset after the line end
    std::string_view content;  // without the line end and a byte order mark
    bool hasLineEnd = false;
};

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool Next(Line& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        line.begin = pos_;
        const void* found = std::memchr(text_.data() + pos_, '\n', text_.size() - pos_);
        std::size_t contentEnd = text_.size();
        line.hasLineEnd = found != nullptr;
        if (line.hasLineEnd) {
            contentEnd = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
            line.end = contentEnd + 1;
        } else {
            line.end = text_.size();
        }
        if (contentEnd > pos_ && text_[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        line.content = text_.substr(pos_, contentEnd - pos_);
        if (pos_ == 0 && line.content.starts_with(kByteOrderMark)) {
            line.content.remove_prefix(kByteOrderMark.size());
        }
        pos_ = line.end;
        return true;
    }

    // Skips to the next line whose first byte other than blanks is "[". One memchr per "["
    // instead of one per line is what makes skipping other sections cheap.
    bool NextHeaderCandidate(Line& line) {
        while (pos_ < text_.size()) {
            const char* bracket = static_cast<const char*>(
                std::memchr(text_.data() + pos_, '[', text_.size() - pos_));
            if (bracket == nullptr) {
                pos_ = text_.size();
                return false;
            }
            std::size_t at = static_cast<std::size_t>(bracket - text_.data());
            std::size_t lineStart = at;
            while (lineStart > pos_ && IsBlank(text_[lineStart - 1])) {
                --lineStart;
            }
            if (lineStart == pos_ || text_[lineStart - 1] == '\n') {
                pos_ = lineStart;
                return Next(line);
            }
            if (lineStart == kByteOrderMark.size() && text_.starts_with(kByteOrderMark)) {
                pos_ = 0;
                return Next(line);
            }
            const void* lineEnd = std::memchr(bracket, '\n', text_.size() - at);
            pos_ =
                lineEnd == nullptr
                    ? text_.size()
                    : static_cast<std::size_t>(static_cast<const char*>(lineEnd) - text_.data()) +
                          1;
        }
        return false;
    }

private:
    std::string_view text_;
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
            parsed.name = Unquote(TrimBlanks(content.substr(start + 1, close - start - 1)));
        }
        return parsed;
    }
    std::size_t equals = content.find('=', start);
    if (equals == std::string_view::npos) {
        return parsed;
    }
    parsed.kind = LineKind::kEntry;
    parsed.name = Unquote(TrimBlanks(content.substr(start, equals - start)));
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && IsBlank(content[valueBegin])) {
        ++valueBegin;
    }
    parsed.valueBegin = valueBegin;
    parsed.value = Unquote(TrimBlanks(content.substr(valueBegin)));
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
            if (parsed.kind == LineKind::kHeader && SameName(parsed.name, section_)) {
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
    std::string_view section_;
    Line line_;
    Line header_;
};

// A to Z to a to z in eight bytes at once; bytes from 0x80 up stay as they are.
std::uint64_t FoldWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    std::uint64_t low = word & (0x7F * kOnes);
    std::uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
    std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
    std::uint64_t upper = atLeastA & ~aboveZ & ~word & (0x80 * kOnes);
    return word | (upper >> 2);
}

// The last one to seven bytes as one word, loaded in whole pieces: bytes copied one by one into
// a word stall the load that follows.
std::uint64_t LoadTail(const char* bytes, std::size_t count) {
    if (count >= 4) {
        std::uint32_t low;
        std::uint32_t high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + count - 4, 4);
        return low | (std::uint64_t{high} << (8 * (count - 4)));
    }
    if (count == 0) {
        return 0;
    }
    auto byte = [&](std::size_t i) {
        return std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    };
    return byte(0) | byte(count / 2) | byte(count - 1);
}

std::uint64_t FoldedHash(std::string_view s) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ s.size();
    for (; s.size() >= 8; s.remove_prefix(8)) {
        std::uint64_t word;
        std::memcpy(&word, s.data(), 8);
        hash = (hash ^ FoldWord(word)) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    }
    if (!s.empty()) {
        hash = (hash ^ FoldWord(LoadTail(s.data(), s.size()))) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    }
    hash *= 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 29);
}

// Drops every name that repeats an earlier one under folded case, keeping file order. A hash
// set over 100,000 names spends its time on cache misses and on fresh pages; here compact
// (hash, index) pairs are grouped by their top hash bits into buckets of about a hundred, and
// each bucket is deduplicated in a small table that stays in cache.
void DropRepeats(std::vector<std::string>& names) {
    if (names.size() < 2) {
        return;
    }
    struct Keyed {
        std::uint32_t hash;
        std::uint32_t index;
    };
    auto hashOf = [](std::string_view name) {
        return static_cast<std::uint32_t>(FoldedHash(name) >> 32);
    };
    const int bucketBits = std::min(static_cast<int>(std::bit_width(names.size() / 128)), 16);
    const std::size_t buckets = std::size_t{1} << bucketBits;
    auto bucketOf = [&](std::uint32_t hash) {
        return bucketBits == 0 ? std::size_t{0} : std::size_t{hash} >> (32 - bucketBits);
    };

    std::vector<Keyed> keyed(names.size());
    std::vector<std::uint32_t> starts(buckets + 1, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::uint32_t hash = hashOf(names[i]);
        keyed[i] = {hash, static_cast<std::uint32_t>(i)};
        ++starts[bucketOf(hash) + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) {
        starts[b + 1] += starts[b];
    }
    if (buckets > 1) {
        // Stable, so that within a bucket the names keep file order and the first one stays.
        std::vector<Keyed> grouped(names.size());
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (const Keyed& k : keyed) {
            grouped[next[bucketOf(k.hash)]++] = k;
        }
        keyed.swap(grouped);
    }

    std::vector<bool> repeated(names.size(), false);
    bool anyRepeated = false;
    std::vector<std::uint32_t> table;
    for (std::size_t b = 0; b < buckets; ++b) {
        std::size_t begin = starts[b];
        std::size_t end = starts[b + 1];
        std::size_t size = std::bit_ceil(std::max<std::size_t>((end - begin) * 2, 8));
        table.assign(size, 0);
        for (std::size_t k = begin; k < end; ++k) {
            for (std::size_t i = keyed[k].hash & (size - 1);; i = (i + 1) & (size - 1)) {
                if (table[i] == 0) {
                    table[i] = static_cast<std::uint32_t>(k - begin + 1);
                    break;
                }
                const Keyed& seen = keyed[begin + table[i] - 1];
                if (seen.hash == keyed[k].hash &&
                    SameName(names[seen.index], names[keyed[k].index])) {
                    repeated[keyed[k].index] = true;
                    anyRepeated = true;
                    break;
                }
            }
        }
    }
    if (anyRepeated) {
        std::size_t index = 0;
        std::erase_if(names, [&](const std::string&) { return repeated[index++]; });
    }
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool NeedsQuotes(std::string_view s) {
    return !s.empty() &&
           (IsBlank(s.front()) || IsBlank(s.back()) || s.front() == '"' || s.back() == '"');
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

void AppendQuotable(std::string& out, std::string_view name) {
    AppendQuotedIfNeeded(out, name, NeedsQuotes(name));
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
    AppendQuotable(out, value);
    out += lineEnd;
}

// What ends a last line that has no LF yet: one ending in a lone CR lacks only its LF.
std::string_view LineEndClosing(char lastByte, std::string_view lineEnd) {
    return lastByte == '\r' ? std::string_view("\n") : lineEnd;
}

// New lines take the file's own line end; a new file gets the platform's.
std::string_view LineEndOf(std::string_view text) {
    std::size_t newline = text.find('\n');
    if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') {
        return "\r\n";
    }
    return "\n";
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

bool SameName(std::string_view a, std::string_view b) {
    return EqualsIgnoringAsciiCase(a, b);
}

std::vector<std::string> ListSections(std::string_view text) {
    // Every header holds a "[", so counting them first lets the result be allocated once.
    std::size_t brackets = 0;
    for (const char *at = text.data(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, '[', end - at))) != nullptr; ++at) {
        ++brackets;
    }
    std::vector<std::string> names;
    names.reserve(std::min<std::size_t>(brackets, std::size_t{1} << 20));
    Line line;
    for (LineReader lines(text); lines.NextHeaderCandidate(line);) {
        ParsedLine parsed = Parse(line.content);
        if (parsed.kind == LineKind::kHeader) {
            names.emplace_back(parsed.name);
        }
    }
    DropRepeats(names);
    return names;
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
        if (SameName(entry.name, key)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::string_view, std::string_view>> ReadSection(std::string_view text,
                                                                       std::string_view section) {
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    SectionWalker walker(text, section);
    if (walker.FindHeader()) {
        ParsedLine entry;
        while (walker.NextEntry(entry)) {
            entries.emplace_back(entry.name, entry.value);
        }
    }
    return entries;
}

std::string_view CutToReadLimit(std::string_view value) {
    if (value.size() <= kReadValueLimit) {
        return value;
    }
    auto isContinuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80;
    };
    // Back off to the lead byte of a character that the cut would split.
    std::size_t cut = kReadValueLimit;
    std::size_t start = cut;
    while (start > 0 && cut - start < 3 && isContinuation(start)) {
        --start;
    }
    if (start < cut && static_cast<unsigned char>(value[start]) >= 0xC0) {
        cut = start;
    }
    return value.substr(0, cut);
}

Splices PlanWriteEntry(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
    CheckWritable(section, key, value);
    std::string_view lineEnd = LineEndOf(text);
    Splice splice;

    SectionWalker walker(text, section);
    if (!walker.FindHeader()) {
        splice.begin = splice.end = text.size();
        if (!text.empty() && text.back() != '\n') {
            splice.insert += LineEndClosing(text.back(), lineEnd);
        }
        splice.insert += '[';
        AppendQuotable(splice.insert, section);
        splice.insert += ']';
        splice.insert += lineEnd;
        AppendEntryLine(splice.insert, key, value, lineEnd);
        return {std::move(splice)};
    }

    Line after = walker.Header();
    ParsedLine entry;
    while (walker.NextEntry(entry)) {
        const Line& line = walker.CurrentLine();
        if (SameName(entry.name, key)) {
            // Keep the key's spelling and the blanks before the value; replace the value only.
            std::size_t contentBegin = static_cast<std::size_t>(line.content.data() - text.data());
            splice.begin = contentBegin + entry.valueBegin;
            splice.end = contentBegin + line.content.size();
            AppendQuotable(splice.insert, value);
            return {std::move(splice)};
        }
        after = line;
    }

    // A new key goes right after the section's last entry, ahead of comments and blank lines.
    splice.begin = splice.end = after.end;
    if (!after.hasLineEnd) {
        splice.insert += LineEndClosing(text[after.end - 1], lineEnd);
    }
    AppendEntryLine(splice.insert, key, value, lineEnd);
    return {std::move(splice)};
}

Splices PlanRemoveSection(std::string_view text, std::string_view section) {
    // Every section of the name goes, so a repeated one cannot bring a removed machine back.
    // Comments and blank lines after a section's last entry stay: they tend to belong to
    // what follows.
    Splices splices;
    LineReader lines(text);
    Line line;
    bool inRemoved = false;
    while (inRemoved ? lines.Next(line) : lines.NextHeaderCandidate(line)) {
        ParsedLine parsed = Parse(line.content);
        if (parsed.kind == LineKind::kHeader) {
            inRemoved = SameName(parsed.name, section);
            if (inRemoved) {
                splices.push_back({line.begin, line.end, {}});
            }
        } else if (parsed.kind == LineKind::kEntry && inRemoved) {
            splices.back().end = line.end;
        }
    }
    return splices;
}

std::string WriteEntry(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
    return ApplySplices(text, PlanWriteEntry(text, section, key, value));
}

std::optional<std::string> RemoveSection(std::string_view text, std::string_view section) {
    Splices splices = PlanRemoveSection(text, section);
    if (splices.empty()) {
        return std::nullopt;
    }
    return ApplySplices(text, splices);
}

}  // namespace rousebeam::ini
