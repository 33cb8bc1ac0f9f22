#include "machines/HeaderFilter.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/AsciiCase.h"
#include "machines/ListEncoding.h"

namespace rousebeam {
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

}  // namespace rousebeam
