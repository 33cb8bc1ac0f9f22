#include "machines/RepeatedNames.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

#include "machines/ListEncoding.h"

namespace rousebeam {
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

// Two words into one, by the 128-bit product of both folded together.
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

}  // namespace

// Names that show alike hash alike: a name in code page 1252 is hashed in its shown form.
std::uint32_t NameHash(std::string_view name) {
    bool asciiOnly;
    std::uint64_t hash = FoldedHash(name, asciiOnly);
    if (!asciiOnly && !IsUtf8(name)) {
        hash = FoldedHash(ShownText(name), asciiOnly);
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// Most lists repeat no name, so the search looks for candidates first: a bitmap of hash bits,
// small enough to stay in cache, clears nearly every name on its first sight. Only names whose
// hash was seen before, and the earlier names of the same hash, are compared. (A hash set of
// all names spends its time on cache misses and on fresh pages.)
std::vector<bool> FindRepeatedNames(const std::vector<std::uint32_t>& hashes,
                                    const std::function<std::string_view(std::size_t)>& nameAt) {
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
    if (!anySeenAgain) {
        return {};
    }

    // Every name whose bit was seen again, in file order, then grouped by whole hash.
    struct Suspect {
        std::uint32_t hash;
        std::uint32_t index;
    };
    std::vector<Suspect> suspects;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t bit = bitOf(hashes[i]);
        if (seenAgain[bit / 64] & (std::uint64_t{1} << (bit % 64))) {
            suspects.push_back({hashes[i], static_cast<std::uint32_t>(i)});
        }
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

}  // namespace rousebeam
