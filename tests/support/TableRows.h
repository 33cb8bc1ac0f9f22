#pragma once

#include <ostream>

// Helpers for GoogleTest tables whose rows are structs with a `name`.
namespace rousebeam {
namespace {

// A failing row prints as its name rather than as a dump of its bytes. Found by
// argument-dependent lookup for row types declared in rousebeam's unnamed namespace.
template <typename Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

}  // namespace
}  // namespace rousebeam
