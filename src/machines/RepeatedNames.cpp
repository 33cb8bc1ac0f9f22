#include "machines/RepeatedNames.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "machines/ListText.h"

namespace rousebeam::ini {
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

// Names that show alike hash alike: a name in code page 1252 is hashed in its shown form.
std::uint32_t ShownNameHash(std::string_view name) {
    std::uint64_t hash =
        list_text::IsUtf8(name) ? FoldedHash(name) : FoldedHash(list_text::Shown(name));
    return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

// Drops every name that repeats an earlier one under folded case, keeping file order. A hash
// set over 100,000 names spends its time on cache misses and on fresh pages; here compact
// (hash, index) pairs are grouped by their top hash bits into buckets of about a hundred, and
// each bucket is deduplicated in a small table that stays in cache.
void DropRepeatedNames(std::vector<std::string>& names) {
    if (names.size() < 2) {
        return;
    }
    struct Keyed {
        std::uint32_t hash;
        std::uint32_t index;
    };
    const int bucketBits = std::min(static_cast<int>(std::bit_width(names.size() / 128)), 16);
    const std::size_t buckets = std::size_t{1} << bucketBits;
    auto bucketOf = [&](std::uint32_t hash) {
        return bucketBits == 0 ? std::size_t{0} : std::size_t{hash} >> (32 - bucketBits);
    };

    std::vector<Keyed> keyed(names.size());
    std::vector<std::uint32_t> starts(buckets + 1, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::uint32_t hash = ShownNameHash(names[i]);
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
                    list_text::SameName(names[seen.index], names[keyed[k].index])) {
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

}  // namespace rousebeam::ini
