#include "machines/MachineNames.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "common/AsciiCase.h"
#include "machines/ListEncoding.h"

namespace rousebeam {

bool MatchesShownName(std::string_view shown, std::string_view stored) {
    // The shown form is UTF-8, so a stored name equal to it is UTF-8 too and shows as itself.
    // Most names found are spelt as they are stored, which one memcmp tells.
    if (stored == shown || EqualsIgnoringAsciiCase(stored, shown)) {
        return true;
    }
    // A name that is not UTF-8 holds a byte from 0x80 up, which grows when shown.
    return stored.size() < shown.size() && !IsUtf8(stored) &&
           EqualsIgnoringAsciiCase(ShownText(stored), shown);
}

MachineNameMatcher::MachineNameMatcher(std::string_view name) : shown_(ShownText(name)) {}

bool MachineNameMatcher::Matches(std::string_view stored) const {
    return MatchesShownName(shown_, stored);
}

std::string MachineNameKey(std::string_view name) {
    std::string key = ShownText(name);
    for (char& c : key) {
        c = FoldAsciiCase(c);
    }
    return key;
}

bool SameMachineName(std::string_view a, std::string_view b) {
    return MachineNameMatcher(a).Matches(b);
}

namespace {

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
[[gnu::hot]] std::uint64_t FoldedHash(std::string_view s, bool& asciiOnly) {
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

// Most lists repeat no name, so the search looks for candidates first: a bitmap of hash bits,
// small enough to stay in cache, clears nearly every name on its first sight. Only names whose
// hash was seen before, and the earlier names of the same hash, are compared. (A hash set of
// all names spends its time on cache misses and on fresh pages.) The candidates, in file order:
// every name whose bit was seen again.
[[gnu::hot]] std::vector<std::size_t> SuspectedRepeats(const std::vector<std::uint32_t>& hashes) {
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

}  // namespace

// A name in code page 1252 is hashed in its shown form.
[[gnu::hot]] std::uint64_t WideMachineNameHash(std::string_view name, bool& showsAsStored) {
    bool asciiOnly;
    std::uint64_t hash = FoldedHash(name, asciiOnly);
    showsAsStored = asciiOnly || IsUtf8(name);
    if (!showsAsStored) {
        hash = FoldedHash(ShownText(name), asciiOnly);
    }
    return hash;
}

std::uint32_t FoldedMachineNameHash(std::uint64_t wideHash) {
    return static_cast<std::uint32_t>(wideHash ^ (wideHash >> 32));
}

[[gnu::hot]] std::uint32_t MachineNameHash(std::string_view name, bool& showsAsStored) {
    return FoldedMachineNameHash(WideMachineNameHash(name, showsAsStored));
}

[[gnu::hot]] std::uint32_t MachineNameHash(std::string_view name) {
    bool showsAsStored;
    return MachineNameHash(name, showsAsStored);
}

std::uint32_t SeenNameHashes::Kept(std::uint64_t wideHash) {
    return static_cast<std::uint32_t>(wideHash >> 32) | 0x80000000u;  // never 0, a free slot
}

// A machine takes some forty bytes or more: a slot for every 48 keeps a real list's table from
// seven eighths full.
SeenNameHashes::SeenNameHashes(std::size_t textBytes)
    : buckets_(std::bit_ceil(std::max<std::size_t>(textBytes / 48 / kBucketSlots, 128))),
      slots_(static_cast<std::uint32_t*>(
          std::calloc(buckets_ * kBucketSlots, sizeof(std::uint32_t)))) {
    if (!slots_) {
        throw std::bad_alloc();
    }
}

void SeenNameHashes::Prefetch(std::uint64_t wideHash) const {
    __builtin_prefetch(&slots_[BucketOf(wideHash) * kBucketSlots]);
}

// Looked for from its bucket on, up to the first free slot, where it is added. At most seven
// eighths full, so that a look ends within a bucket or two; a fuller table tells every further
// name "may have been met", and the caller reads the text again.
bool SeenNameHashes::AddNew(std::uint64_t wideHash) {
    const std::uint32_t kept = Kept(wideHash);
    for (std::size_t at = BucketOf(wideHash) * kBucketSlots; used_ < buckets_ * 7;
         at = (at + 1) & (buckets_ * kBucketSlots - 1)) {
        if (slots_[at] == kept) {
            return false;
        }
        if (slots_[at] == 0) {
            slots_[at] = kept;
            ++used_;
            return true;
        }
    }
    return false;
}

[[gnu::hot]] std::vector<std::uint32_t> RepeatedHashes(const std::vector<std::uint32_t>& hashes) {
    std::vector<std::uint32_t> repeated;
    for (std::size_t i : SuspectedRepeats(hashes)) {
        repeated.push_back(hashes[i]);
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

}  // namespace rousebeam
