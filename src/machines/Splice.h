#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rousebeam {

// One change to a text: the bytes from begin up to end give way to insert. A rewrite is a few
// splices in text order, so a large list is written out from its old bytes and the changed
// lines, never copied whole into a new string.
struct Splice {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string insert;
};

using Splices = std::vector<Splice>;

// Calls write for each piece of the changed text in order.
template <typename Write>
bool ForEachPiece(std::string_view text, const Splices& splices, Write&& write) {
    std::size_t kept = 0;
    for (const Splice& splice : splices) {
        if (!write(text.substr(kept, splice.begin - kept)) || !write(splice.insert)) {
            return false;
        }
        kept = splice.end;
    }
    return write(text.substr(kept));
}

inline std::size_t SplicedSize(std::string_view text, const Splices& splices) {
    std::size_t size = text.size();
    for (const Splice& splice : splices) {
        size = size - (splice.end - splice.begin) + splice.insert.size();
    }
    return size;
}

inline std::string ApplySplices(std::string_view text, const Splices& splices) {
    std::string result;
    result.reserve(SplicedSize(text, splices));
    ForEachPiece(text, splices, [&](std::string_view piece) {
        result += piece;
        return true;
    });
    return result;
}

}  // namespace rousebeam
