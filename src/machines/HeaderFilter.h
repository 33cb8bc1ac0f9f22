#pragma once

#include <string>
#include <string_view>

namespace rousebeam {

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

}  // namespace rousebeam
