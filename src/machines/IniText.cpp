#include "machines/IniText.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/AsciiCase.h"
#include "common/LineBreaks.h"
#include "common/TextClasses.h"
#include "common/Utf8.h"
#include "machines/IniSyntax.h"
#include "machines/ListEncoding.h"
#include "machines/MachineKeys.h"

namespace rousebeam {
namespace {

// Offsets only: a view stored in two halves and loaded whole stalls the load on every line.
struct Line {
    std::size_t begin = 0;         // offset of the first byte
    std::size_t end = 0;           // offset after the line end
    std::size_t contentBegin = 0;  // past a byte order mark
    std::size_t contentEnd = 0;    // before the line end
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
        std::size_t contentEnd = FindLineBreak(text_, pos_);
        bool crLf = contentEnd + 1 < text_.size() && text_[contentEnd] == '\r' &&
                    text_[contentEnd + 1] == '\n';
        line.end = std::min(contentEnd + (crLf ? 2 : 1), text_.size());
        line.contentBegin = pos_;
        line.contentEnd = contentEnd;
        if (pos_ == 0 && atTextStart_ &&
            text_.substr(0, contentEnd).starts_with(kUtf8ByteOrderMark)) {
            line.contentBegin = kUtf8ByteOrderMark.size();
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
            if (lineStart == pos_ || IsLineBreak(text_[lineStart - 1])) {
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

__extension__ typedef unsigned __int128 Product;

// Two words into one, by the 128-bit product of both folded together: its high half depends on
// every bit of both. Plain 64-bit multiply-and-shift mixes, tried in its place, let names that
// differ only in their last bytes share a hash, and listing 100,000 machines took 1.7 times
// the processor time (3.7 times a plain read instead of 1.5 to 2.1).
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    Product product = Product{a ^ 0xa0761d6478bd642full} * (b ^ 0xe7037ed1a0b428dbull);
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t Load(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

// The hash of the name with A to Z folded, sixteen bytes a step; asciiOnly tells whether the
// name holds no byte from 0x80 up.
std::uint64_t FoldedHash(std::string_view s, bool& asciiOnly) {
    std::uint64_t hash = s.size() * 0x9E3779B97F4A7C15ull;
    std::uint64_t highBits = 0;
    const char* at = s.data();
    std::size_t left = s.size();
    for (; left > 16; at += 16, left -= 16) {
        std::uint64_t a = Load(at);
        std::uint64_t b = Load(at + 8);
        highBits |= a | b;
        hash = Mix(hash ^ FoldWord(a), FoldWord(b));
    }
    // The last one to sixteen bytes; two loads that overlap see each byte the same way.
    std::uint64_t a = left >= 8 ? Load(at) : LoadTail(at, left);
    std::uint64_t b = left > 8 ? Load(at + left - 8) : 0;
    highBits |= a | b;
    asciiOnly = (highBits & 0x8080808080808080ull) == 0;
    return Mix(hash ^ FoldWord(a), FoldWord(b) ^ left);
}

// Names that show alike hash alike: a name in code page 1252 is hashed in its shown form.
// showsAsStored tells whether the name is UTF-8, and so its own shown form.
inline std::uint32_t NameHash(std::string_view name, bool& showsAsStored) {
    bool asciiOnly;
    std::uint64_t hash = FoldedHash(name, asciiOnly);
    showsAsStored = asciiOnly || IsUtf8(name);
    if (!showsAsStored) {
        hash = FoldedHash(ShownText(name), asciiOnly);
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::uint32_t NameHash(std::string_view name) {
    bool showsAsStored;
    return NameHash(name, showsAsStored);
}

// Most lists repeat no name, so the search looks for candidates first: a bitmap of hash bits,
// small enough to stay in cache, clears nearly every name on its first sight. Only names whose
// hash was seen before, and the earlier names of the same hash, are compared. (A hash set of
// all names spends its time on cache misses and on fresh pages.) The candidates, in file order:
// every name whose bit was seen again.
std::vector<std::size_t> SuspectedRepeats(const std::vector<std::uint32_t>& hashes) {
    const std::size_t count = hashes.size();
    if (count < 2) {
        return {};
    }
    const std::size_t bits = std::bit_ceil(std::max<std::size_t>(count * 16, 4096));
    auto bitOf = [&](std::uint32_t hash) { return std::size_t{hash} & (bits - 1); };
    std::vector<std::uint64_t> seen(bits / 64, 0);
    std::vector<std::uint64_t> seenAgain(bits / 64, 0);
    bool anySeenAgain = false;
    for (std::uint32_t hash : hashes) {
        std::size_t bit = bitOf(hash);
        std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        if (seen[bit / 64] & mask) {
            seenAgain[bit / 64] |= mask;
            anySeenAgain = true;
        }
        seen[bit / 64] |= mask;
    }
    std::vector<std::size_t> suspects;
    for (std::size_t i = 0; anySeenAgain && i < count; ++i) {
        std::size_t bit = bitOf(hashes[i]);
        if (seenAgain[bit / 64] & (std::uint64_t{1} << (bit % 64))) {
            suspects.push_back(i);
        }
    }
    return suspects;
}

std::vector<bool> FindRepeatedNames(const std::vector<std::uint32_t>& hashes,
                                    const std::function<std::string_view(std::size_t)>& nameAt) {
    const std::size_t count = hashes.size();
    // Grouped by whole hash, in file order within a group.
    struct Suspect {
        std::uint32_t hash;
        std::uint32_t index;
    };
    std::vector<Suspect> suspects;
    for (std::size_t i : SuspectedRepeats(hashes)) {
        suspects.push_back({hashes[i], static_cast<std::uint32_t>(i)});
    }
    if (suspects.empty()) {
        return {};
    }
    std::sort(suspects.begin(), suspects.end(), [](const Suspect& a, const Suspect& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
    });

    std::vector<bool> repeated(count, false);
    bool anyRepeated = false;
    std::vector<std::uint32_t> kept;
    for (std::size_t begin = 0, end; begin < suspects.size(); begin = end) {
        kept.clear();
        for (end = begin; end < suspects.size() && suspects[end].hash == suspects[begin].hash;
             ++end) {
            const std::string_view name = nameAt(suspects[end].index);
            bool isRepeat = std::any_of(kept.begin(), kept.end(), [&](std::uint32_t earlier) {
                return SameMachineName(nameAt(earlier), name);
            });
            if (isRepeat) {
                repeated[suspects[end].index] = true;
                anyRepeated = true;
            } else {
                kept.push_back(suspects[end].index);
            }
        }
    }
    if (!anyRepeated) {
        repeated.clear();
    }
    return repeated;
}

// Removes the marked elements, keeping the order of the rest.
template <typename Element>
void EraseRepeated(std::vector<Element>& elements, const std::vector<bool>& repeated) {
    if (!repeated.empty()) {
        std::size_t index = 0;
        std::erase_if(elements, [&](const Element&) { return repeated[index++]; });
    }
}

}  // namespace

bool SectionScanner::Scan(std::string_view piece, bool atTextStart) {
    if (stopped_) {
        return false;
    }
    Line line;
    LineReader lines(piece, atTextStart);
    while (readingEntries_ ? lines.Next(line) : lines.NextHeaderCandidate(line)) {
        const std::string_view content =
            piece.substr(line.contentBegin, line.contentEnd - line.contentBegin);
        ParsedLine parsed = Parse(content);
        if (parsed.kind == LineKind::kHeader) {
            const AfterHeader after =
                handler_.header(handler_.handler, {parsed.name, line.begin, line.end});
            if (after == AfterHeader::kStop) {
                stopped_ = true;
                return false;
            }
            readingEntries_ = after == AfterHeader::kReadEntries;
        } else if (parsed.kind == LineKind::kEntry && readingEntries_) {
            const std::size_t contentBegin = line.contentBegin;
            const EntryLine entry{parsed.name,
                                  parsed.value,
                                  line.begin,
                                  line.end,
                                  contentBegin + parsed.valueBegin,
                                  line.contentEnd};
            if (!handler_.entry(handler_.handler, entry)) {
                stopped_ = true;
                return false;
            }
        }
    }
    return true;
}

SectionLister::SectionLister(std::size_t textBytes, Keep keep) : keepNames_(keep == Keep::kNames) {
    // A machine takes a header and two entries, some forty bytes or more: one name per 32 bytes
    // allocates the result once for any real list, and pages it never touches cost nothing.
    // Growing it instead would touch twice the fresh pages, and fresh pages are what a large
    // list costs most.
    const std::size_t expected = textBytes / 32 + 1;
    if (keepNames_) {
        names_.reserve(expected);
    }
    hashes_.reserve(expected);
}

void SectionLister::Read(std::string_view piece, bool atTextStart) {
    scanner_.Scan(piece, atTextStart);
}

AfterHeader SectionLister::Header(const HeaderLine& header) {
    if (keepNames_) {
        names_.emplace_back(header.name);
    }
    // Hashed while each name is fresh in the cache, not in a second pass over them all.
    hashes_.push_back(NameHash(header.name));
    return AfterHeader::kSkipEntries;
}

std::vector<std::string> SectionLister::Names() && {
    EraseRepeated(names_, FindRepeatedNames(hashes_, [&](std::size_t i) -> std::string_view {
                      return names_[i];
                  }));
    return std::move(names_);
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

namespace {

// Sixteen bytes at a time, in plain vector code that the compiler makes SSE2 or NEON of.
using ByteBlock = unsigned char __attribute__((vector_size(16)));

ByteBlock LoadBlock(const char* at) {
    ByteBlock block;
    std::memcpy(&block, at, sizeof block);
    return block;
}

// Bit i set for each byte i of a comparison's result that is set (all ones).
template <typename Block>
std::uint64_t SetBytes(Block block) {
#if defined(__SSE2__)
    return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(block)));
#else
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof block; ++i) {
        bits |= static_cast<std::uint64_t>(block[i] != 0) << i;
    }
    return bits;
#endif
}

}  // namespace

bool HeaderFilter::MayHold(std::string_view piece) const {
    if (run_.empty()) {
        return true;
    }
    if (piece.size() < run_.size()) {
        return false;
    }
    // Places where the run's first, middle and last characters all stand are compared whole;
    // in a list of like names (Machine 00001 to 99999) two of them would still stand on most
    // lines. Setting bit 0x20 folds A to Z to a to z; the few other bytes it pairs up only cost
    // a closer look.
    const std::size_t middleAt = run_.size() / 2;
    const std::size_t lastAt = run_.size() - 1;
    const std::size_t starts = piece.size() - lastAt;
    auto folded = [&](std::size_t at) { return static_cast<unsigned char>(run_[at] | 0x20); };
    const unsigned char first = folded(0);
    const unsigned char middle = folded(middleAt);
    const unsigned char last = folded(lastAt);
    auto holdsRunAt = [&](std::size_t at) {
        return EqualsIgnoringAsciiCase(piece.substr(at, run_.size()), run_);
    };
    auto candidatesAt = [&](std::size_t at) {
        const char* block = piece.data() + at;
        return ((LoadBlock(block) | 0x20) == first) &
               ((LoadBlock(block + middleAt) | 0x20) == middle) &
               ((LoadBlock(block + lastAt) | 0x20) == last);
    };
    auto holdsRunAtOneOf = [&](std::size_t at, std::uint64_t candidates) {
        for (; candidates != 0; candidates &= candidates - 1) {
            if (holdsRunAt(at + static_cast<std::size_t>(std::countr_zero(candidates)))) {
                return true;
            }
        }
        return false;
    };
    // Four blocks at a time: most of a long list holds no candidate at all.
    constexpr std::size_t kBlock = sizeof(ByteBlock);
    std::size_t at = 0;
    for (; at + 4 * kBlock <= starts; at += 4 * kBlock) {
        const std::uint64_t candidates = SetBytes(candidatesAt(at)) |
                                         SetBytes(candidatesAt(at + kBlock)) << kBlock |
                                         SetBytes(candidatesAt(at + 2 * kBlock)) << 2 * kBlock |
                                         SetBytes(candidatesAt(at + 3 * kBlock)) << 3 * kBlock;
        if (candidates != 0 && holdsRunAtOneOf(at, candidates)) {
            return true;
        }
    }
    for (; at + kBlock <= starts; at += kBlock) {
        if (holdsRunAtOneOf(at, SetBytes(candidatesAt(at)))) {
            return true;
        }
    }
    for (; at < starts; ++at) {
        if (holdsRunAt(at)) {
            return true;
        }
    }
    return false;
}

namespace {

// The keys' values of one entry line, each from the first entry of its key.
void TakeValues(const EntryLine& entry, const std::vector<MachineNameMatcher>& keys,
                std::vector<bool>& keySeen, SectionValues& section) {
    section.hasEntries = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keySeen[i] && keys[i].Matches(entry.key)) {
            keySeen[i] = true;
            section.values[i] = CutToReadLimit(entry.value);
        }
    }
}

// Matchers made once for the keys a read asks for: every entry line is held against them.
std::vector<MachineNameMatcher> KeyMatchers(const std::vector<std::string_view>& keys) {
    return std::vector<MachineNameMatcher>(keys.begin(), keys.end());
}

// Past this many names, one lookup per header beats a look at every piece for each name.
constexpr std::size_t kNamesSoughtByFilter = 8;

}  // namespace

SectionReader::SectionReader(std::vector<std::string_view> keys, std::size_t textBytes)
    : keys_(KeyMatchers(keys)) {
    // As SectionLister does, for the same reason.
    const std::size_t expected = textBytes / 32 + 1;
    sections_.reserve(expected);
    hashes_.reserve(expected);
}

void SectionReader::Read(std::string_view piece, bool atTextStart) {
    scanner_.Scan(piece, atTextStart);
}

AfterHeader SectionReader::Header(const HeaderLine& header) {
    hashes_.push_back(NameHash(header.name));
    sections_.push_back({std::string(header.name), std::vector<std::string>(keys_.size()), false});
    keySeen_.assign(keys_.size(), false);
    return AfterHeader::kReadEntries;
}

bool SectionReader::Entry(const EntryLine& entry) {
    TakeValues(entry, keys_, keySeen_, sections_.back());
    return true;
}

std::vector<SectionValues> SectionReader::Sections() && {
    EraseRepeated(sections_, FindRepeatedNames(hashes_, [&](std::size_t i) -> std::string_view {
                      return sections_[i].name;
                  }));
    return std::move(sections_);
}

std::vector<std::uint32_t> SectionLister::RepeatedHashes() && {
    std::vector<std::uint32_t> repeated;
    for (std::size_t i : SuspectedRepeats(hashes_)) {
        repeated.push_back(hashes_[i]);
    }
    std::sort(repeated.begin(), repeated.end());
    std::vector<std::uint32_t> twice;
    for (std::size_t i = 1; i < repeated.size(); ++i) {
        if (repeated[i] == repeated[i - 1] && (twice.empty() || twice.back() != repeated[i])) {
            twice.push_back(repeated[i]);
        }
    }
    return twice;
}

SectionStream::SectionStream(std::vector<std::string_view> keys,
                             std::vector<std::uint32_t> repeatedHashes, Take take)
    : keys_(KeyMatchers(keys)), repeatedHashes_(std::move(repeatedHashes)), take_(std::move(take)) {
    section_.values.resize(keys_.size());
}

void SectionStream::Read(std::string_view piece, bool atTextStart) {
    scanner_.Scan(piece, atTextStart);
}

void SectionStream::Finish() {
    if (pending_) {
        take_(section_);
        pending_ = false;
    }
}

AfterHeader SectionStream::Header(const HeaderLine& header) {
    Finish();
    const std::uint32_t hash = NameHash(header.name);
    if (std::binary_search(repeatedHashes_.begin(), repeatedHashes_.end(), hash)) {
        const bool repeat = std::ranges::any_of(kept_, [&](const auto& kept) {
            return kept.first == hash && SameMachineName(kept.second, header.name);
        });
        if (repeat) {
            return AfterHeader::kSkipEntries;
        }
        kept_.emplace_back(hash, header.name);
    }
    // Assigned, not made anew: the strings keep their room from one section to the next.
    section_.name.assign(header.name);
    for (std::string& value : section_.values) {
        value.clear();
    }
    section_.hasEntries = false;
    keySeen_.assign(keys_.size(), false);
    pending_ = true;
    return AfterHeader::kReadEntries;
}

bool SectionStream::Entry(const EntryLine& entry) {
    TakeValues(entry, keys_, keySeen_, section_);
    return true;
}

SectionFinder::SectionFinder(std::vector<std::string_view> keys,
                             const std::vector<std::string>& names)
    : keys_(KeyMatchers(keys)),
      found_(names.size()),
      done_(names.size(), false),
      sameAs_(names.size()),
      missing_(names.size()) {
    if (names.size() <= kNamesSoughtByFilter) {
        matchers_.reserve(names.size());
        filters_.reserve(names.size());
        for (const std::string& name : names) {
            matchers_.emplace_back(name);
            filters_.emplace_back(name);
        }
    } else {
        for (std::size_t i = 0; i < names.size(); ++i) {
            byKey_[MachineNameKey(names[i])].push_back(i);
        }
    }
}

bool SectionFinder::Read(std::string_view piece, bool atTextStart) {
    if (missing_ == 0 && !scanner_.ReadingEntries()) {
        return false;
    }
    if (!filters_.empty() && !scanner_.ReadingEntries()) {
        bool mayHold = false;
        for (std::size_t i = 0; i < filters_.size() && !mayHold; ++i) {
            mayHold = !done_[i] && filters_[i].MayHold(piece);
        }
        if (!mayHold) {
            return true;
        }
    }
    return scanner_.Scan(piece, atTextStart);
}

AfterHeader SectionFinder::Header(const HeaderLine& header) {
    // Two names given for one machine both get its first section; a later section of a name
    // already found is passed by, as any other.
    std::size_t first = found_.size();
    auto take = [&](std::size_t i) {
        if (first == found_.size()) {
            first = i;
            found_[i] = SectionValues{std::string(header.name),
                                      std::vector<std::string>(keys_.size()), false};
        }
        sameAs_[i] = first;
        done_[i] = true;
        --missing_;
    };
    if (!matchers_.empty()) {
        for (std::size_t i = 0; i < matchers_.size(); ++i) {
            if (!done_[i] && matchers_[i].Matches(header.name)) {
                take(i);
            }
        }
    } else if (missing_ > 0) {
        const auto sought = byKey_.find(MachineNameKey(header.name));
        if (sought != byKey_.end() && !done_[sought->second.front()]) {
            for (std::size_t i : sought->second) {
                take(i);
            }
        }
    }
    if (first == found_.size()) {
        return missing_ == 0 ? AfterHeader::kStop : AfterHeader::kSkipEntries;
    }
    reading_ = first;
    keySeen_.assign(keys_.size(), false);
    return AfterHeader::kReadEntries;
}

bool SectionFinder::Entry(const EntryLine& entry) {
    TakeValues(entry, keys_, keySeen_, *found_[reading_]);
    return true;
}

std::vector<std::optional<SectionValues>> SectionFinder::Found() && {
    for (std::size_t i = 0; i < found_.size(); ++i) {
        if (done_[i] && sameAs_[i] != i) {
            found_[i] = found_[sameAs_[i]];
        }
    }
    return std::move(found_);
}

std::string_view CutToReadLimit(std::string_view value) {
    return CutUtf8(value, kReadValueLimit);
}

namespace {

// What the edits of one name come to, and what the text held of it before them.
struct EditedName {
    std::string_view shown;        // the name as shown: the edit's own text, or a kept copy
    std::uint32_t hash = 0;        // NameHash, which a lookup compares before the names
    std::uint32_t firstWrite = 0;  // the write that spells a new section
    std::uint32_t lastWrite = 0;   // the write whose texts stay
    bool removes = false;          // every section of the name goes
    bool writes = false;           // some write follows the last remove
    bool held = false;             // the text held a section of the name
    bool heldEntries = false;      // its first one held an entry
};

// The write into the first section of a name: where its two keys stand, and where the
// section's last entry (or its header) ends.
struct WrittenSection {
    EditedName* name = nullptr;
    std::size_t afterEnd = 0;
    std::optional<EntryLine> keys[2];
};

// What the edits of a name before an edit left: nothing yet (the text as it is), a write or a
// remove.
enum class Before : std::uint8_t { kText, kWrite, kRemove };

// The bytes that a line added at the end would follow.
std::string_view TailBeforeEnd(std::string_view text, const Splices& splices) {
    if (splices.empty() || splices.back().end != text.size()) {
        return text;
    }
    const Splice& last = splices.back();
    return last.insert.empty() ? text.substr(0, last.begin) : std::string_view(last.insert);
}

// Plans many edits in one scan of the text: the edits' names are gathered first, each once,
// then every header the scanner meets is looked up among them. A removed name's sections go
// whole; a written name's first section has its keys found.
class EditPlanner {
public:
    EditPlanner(std::string_view text, const std::vector<MachineEdit>& edits, NewText newText)
        : text_(text), edits_(edits), newText_(newText), lineEnd_(LineEndOf(text)) {}

    // Each name once, in the order first edited; before, where given, receives for each edit
    // what the edits of its name before it left.
    void GatherNames(std::vector<Before>* before);
    const std::vector<EditedName>& Names() const { return names_; }

    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine& entry);

    // The splices, once the text is scanned.
    Splices Finish(bool anyWrite) &&;

private:
    EditedName* Find(std::string_view name, std::uint32_t hash);
    // A view of the text as written: itself, or its code page 1252 form kept in buffer. No
    // copy of every value of a large import where the list takes the texts as given.
    std::string_view Spelled(std::string_view s, std::string& buffer) const {
        if (newText_ != NewText::kCodePage1252) {
            return s;
        }
        buffer = ForCodePage1252List(s);
        return buffer;
    }
    // The insert of a new splice from begin to end. One that starts shortly after the last
    // splice, which ends furthest, joins it with the bytes between copied: an import that
    // updates a run of machines makes a few long inserts, not a splice and an allocation per
    // value.
    std::string& SpliceAt(std::size_t begin, std::size_t end);
    void PlanWrite(const WrittenSection& section);
    void AppendNewSections();

    std::string_view text_;
    const std::vector<MachineEdit>& edits_;
    NewText newText_;
    std::string_view lineEnd_;
    std::vector<EditedName> names_;
    std::deque<std::string> shownCopies_;  // shown forms of the names that are not UTF-8
    // Open addressing over indices into names_, at most half full: a lookup for every header of
    // a large list must cost little more than its hash.
    std::vector<std::uint32_t> slots_;
    std::size_t slotMask_ = 0;
    std::size_t slot_ = 0;  // where the last Find stopped: the free slot for a name not found
    Splices splices_;
    std::size_t furthestEnd_ = 0;  // where the splice that ends furthest ends
    std::string spellings_[3];
    EditedName* removing_ = nullptr;
    bool firstOfName_ = false;
    std::optional<WrittenSection> writing_;
};

void EditPlanner::GatherNames(std::vector<Before>* before) {
    const std::size_t count = edits_.size();
    names_.reserve(count);
    slotMask_ = std::bit_ceil(2 * count + 1) - 1;
    slots_.assign(slotMask_ + 1, UINT32_MAX);
    if (before != nullptr) {
        before->reserve(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const MachineEdit& edit = edits_[i];
        bool showsAsStored;
        const std::uint32_t hash = NameHash(edit.name, showsAsStored);
        EditedName* name = Find(edit.name, hash);
        if (before != nullptr) {
            // A remove leaves writes false; a write sets it.
            before->push_back(name == nullptr ? Before::kText
                              : name->writes  ? Before::kWrite
                                              : Before::kRemove);
        }
        if (name == nullptr) {
            slots_[slot_] = static_cast<std::uint32_t>(names_.size());
            name = &names_.emplace_back();
            name->shown = showsAsStored
                              ? std::string_view(edit.name)
                              : std::string_view(shownCopies_.emplace_back(ShownText(edit.name)));
            name->hash = hash;
        }
        if (edit.kind == MachineEdit::Kind::kRemove) {
            name->removes = true;
            name->writes = false;
        } else {
            if (!name->writes) {
                name->firstWrite = static_cast<std::uint32_t>(i);
            }
            name->writes = true;
            name->lastWrite = static_cast<std::uint32_t>(i);
        }
    }
    splices_.reserve(2 * names_.size() + 2);
}

EditedName* EditPlanner::Find(std::string_view name, std::uint32_t hash) {
    for (slot_ = hash & slotMask_; slots_[slot_] != UINT32_MAX; slot_ = (slot_ + 1) & slotMask_) {
        EditedName& candidate = names_[slots_[slot_]];
        if (candidate.hash == hash && MatchesShownName(candidate.shown, name)) {
            return &candidate;
        }
    }
    return nullptr;
}

std::string& EditPlanner::SpliceAt(std::size_t begin, std::size_t end) {
    // Far enough for the header and other lines between the values of neighbouring machines.
    constexpr std::size_t kJoinedGap = 128;
    // An insert stops growing well below the size that malloc maps afresh: doubled again and
    // again in mappings of its own, one long insert touched twice its pages.
    constexpr std::size_t kJoinedInsert = 16 * 1024;
    if (!splices_.empty() && splices_.back().end == furthestEnd_ && begin >= furthestEnd_ &&
        begin - furthestEnd_ <= kJoinedGap && splices_.back().insert.size() < kJoinedInsert) {
        Splice& last = splices_.back();
        last.insert.append(text_.data() + last.end, begin - last.end);
        last.end = end;
        furthestEnd_ = end;
        return last.insert;
    }
    furthestEnd_ = std::max(furthestEnd_, end);
    return splices_.emplace_back(Splice{begin, end, {}}).insert;
}

AfterHeader EditPlanner::Header(const HeaderLine& header) {
    if (writing_) {
        PlanWrite(*writing_);
        writing_.reset();
    }
    removing_ = nullptr;
    EditedName* name = names_.empty() ? nullptr : Find(header.name, NameHash(header.name));
    if (name == nullptr) {
        return AfterHeader::kSkipEntries;
    }
    firstOfName_ = !name->held;
    name->held = true;
    if (name->removes) {
        removing_ = name;
        // A byte order mark stays where it is when the first section goes.
        const std::size_t begin = header.begin == 0 && text_.starts_with(kUtf8ByteOrderMark)
                                      ? kUtf8ByteOrderMark.size()
                                      : header.begin;
        SpliceAt(begin, header.end);
        return AfterHeader::kReadEntries;
    }
    if (!firstOfName_) {
        return AfterHeader::kSkipEntries;
    }
    writing_.emplace();
    writing_->name = name;
    writing_->afterEnd = header.end;
    return AfterHeader::kReadEntries;
}

bool EditPlanner::Entry(const EntryLine& entry) {
    if (removing_ != nullptr) {
        // The removal's splice, begun at its header, ends furthest.
        splices_.back().end = entry.end;
        furthestEnd_ = entry.end;
        removing_->heldEntries = removing_->heldEntries || firstOfName_;
    } else if (writing_) {
        writing_->name->heldEntries = true;
        writing_->afterEnd = entry.end;
        for (int k = 0; k < 2; ++k) {
            if (!writing_->keys[k] && MatchesShownName(k == 0 ? kMacKey : kSubnetKey, entry.key)) {
                writing_->keys[k] = entry;
            }
        }
    }
    return true;
}

void EditPlanner::PlanWrite(const WrittenSection& section) {
    const MachineEdit& edit = edits_[section.name->lastWrite];
    std::string added;
    // The values in the order they stand, so that the splices come in text order.
    const bool subnetFirst =
        section.keys[0] && section.keys[1] && section.keys[1]->begin < section.keys[0]->begin;
    for (int k : {subnetFirst ? 1 : 0, subnetFirst ? 0 : 1}) {
        const std::string_view key = k == 0 ? kMacKey : kSubnetKey;
        const std::string_view value = k == 0 ? edit.mac : edit.subnet;
        const std::string_view written = Spelled(value, spellings_[0]);
        if (!section.keys[k]) {
            AppendEntryLine(added, key, written, lineEnd_);
            continue;
        }
        const EntryLine& entry = *section.keys[k];
        // Where the list takes the text as given, written is value itself.
        if (entry.value == written || (written.data() != value.data() && entry.value == value)) {
            continue;
        }
        AppendValue(SpliceAt(entry.valueBegin, entry.valueEnd), written);
    }
    if (!added.empty()) {
        std::string& insert = SpliceAt(section.afterEnd, section.afterEnd);
        if (section.afterEnd == text_.size()) {
            insert += ClosingOfLastLine(text_, lineEnd_);
        }
        insert += added;
    }
}

// New sections go at the end in the order of the writes that made them.
void EditPlanner::AppendNewSections() {
    std::vector<const EditedName*> appended;
    for (const EditedName& name : names_) {
        if (name.writes && (name.removes || !name.held)) {
            appended.push_back(&name);
        }
    }
    if (appended.empty()) {
        return;
    }
    // Names are gathered in the order of their first edits, so only a name written after its
    // remove can stand out of order.
    if (!std::ranges::is_sorted(appended, {}, &EditedName::firstWrite)) {
        std::ranges::sort(appended, {}, &EditedName::firstWrite);
    }
    std::string insert(ClosingOfLastLine(TailBeforeEnd(text_, splices_), lineEnd_));
    std::size_t size = insert.size();
    for (const EditedName* name : appended) {
        const MachineEdit& last = edits_[name->lastWrite];
        size += edits_[name->firstWrite].name.size() + last.mac.size() + last.subnet.size() + 32;
    }
    insert.reserve(size);
    for (const EditedName* name : appended) {
        const MachineEdit& last = edits_[name->lastWrite];
        insert += '[';
        AppendSectionName(insert, Spelled(edits_[name->firstWrite].name, spellings_[0]));
        insert += ']';
        insert += lineEnd_;
        AppendEntryLine(insert, kMacKey, Spelled(last.mac, spellings_[1]), lineEnd_);
        AppendEntryLine(insert, kSubnetKey, Spelled(last.subnet, spellings_[2]), lineEnd_);
    }
    splices_.push_back({text_.size(), text_.size(), std::move(insert)});
}

Splices EditPlanner::Finish(bool anyWrite) && {
    if (writing_) {
        PlanWrite(*writing_);
        writing_.reset();
    }
    // Planned in text order; a splice that ever came out of it would be joined to none, and
    // is put in its place here.
    auto byBegin = [](const Splice& a, const Splice& b) { return a.begin < b.begin; };
    if (!std::is_sorted(splices_.begin(), splices_.end(), byBegin)) {
        std::stable_sort(splices_.begin(), splices_.end(), byBegin);
    }
    AppendNewSections();
    // A write that changes nothing still writes the file, so a list that cannot be written says so.
    if (splices_.empty() && anyWrite) {
        splices_.push_back({0, 0, {}});
    }
    return std::move(splices_);
}

}  // namespace

Splices PlanMachineEdits(std::string_view text, const std::vector<MachineEdit>& edits,
                         NewText newText, std::vector<bool>* found, std::size_t* names) {
    bool anyWrite = false;
    for (const MachineEdit& edit : edits) {
        if (edit.kind == MachineEdit::Kind::kWrite) {
            // CheckWritable's test: the keys, MAC and Subnet, hold no line break and no "=".
            if (HasLineBreak(edit.name) || HasLineBreak(edit.mac) || HasLineBreak(edit.subnet)) {
                throw EIniFormatException(kLineBreakRefused);
            }
            anyWrite = true;
        }
    }
    EditPlanner planner(text, edits, newText);
    std::vector<Before> before;
    planner.GatherNames(found != nullptr ? &before : nullptr);
    SectionScanner(HandlerFor(planner)).Scan(text, true);
    if (found != nullptr) {
        // What each edit met, had the edits before it been applied one by one. The first edit
        // of each name is the one that found it new, in the order of planner.Names().
        const std::vector<EditedName>& edited = planner.Names();
        std::size_t nextName = 0;
        found->clear();
        found->reserve(edits.size());
        for (std::size_t i = 0; i < edits.size(); ++i) {
            if (before[i] == Before::kText) {
                const EditedName& name = edited[nextName++];
                found->push_back(edits[i].kind == MachineEdit::Kind::kWrite ? name.heldEntries
                                                                            : name.held);
            } else {
                found->push_back(before[i] == Before::kWrite);
            }
        }
    }
    if (names != nullptr) {
        *names = planner.Names().size();
    }
    return KeepMarkedLineOffTheStart(text, std::move(planner).Finish(anyWrite));
}

}  // namespace rousebeam
