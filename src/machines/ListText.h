#pragma once

#include <string>
#include <string_view>

namespace rousebeam {

// How the machine list's texts meet the user. The Windows build stored every name and value in
// its ANSI code page, usually 1252; this build writes UTF-8. A stored text that is valid UTF-8
// shows as UTF-8; any other shows as code page 1252, so a list brought over from Windows looks
// as it did there. Going back, a text the user left as it was shown goes back as the very bytes
// it was read from, so every front end acts on the section the user sees.
namespace list_text {

bool IsUtf8(std::string_view bytes);

// What the user sees of stored bytes, in UTF-8.
std::string Shown(std::string_view stored);

// The bytes to hand back for a text the user sees: the stored bytes when the text is their
// shown form, else the text itself (new texts are written as UTF-8).
std::string Stored(std::string_view shown, std::string_view stored);

// Whether two names are the same machine: their shown forms are equal with A to Z matching
// a to z. A name typed in UTF-8 thus finds its section saved in code page 1252.
bool SameName(std::string_view a, std::string_view b);

// A key that is equal for two names exactly when SameName says they are the same: for looking
// up many names in a list read once.
std::string NameKey(std::string_view name);

// SameName of one name against many stored ones, converting the one name only once.
class NameMatcher {
public:
    explicit NameMatcher(std::string_view name) : shown_(Shown(name)) {}
    bool Matches(std::string_view stored) const;

private:
    std::string shown_;
};

}  // namespace list_text
}  // namespace rousebeam
