#pragma once

#include <string>
#include <string_view>

namespace rousebeam {

// The text an error box shows: a "." is added when the message is not empty and its last byte,
// read unsigned, sorts after ".". Both front ends show failures by this one rule.
inline std::string WithFullStop(std::string_view message) {
    std::string text(message);
    if (!text.empty() &&
        static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    return text;
}

}  // namespace rousebeam
