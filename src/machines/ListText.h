#pragma once

#include <string>
#include <string_view>

namespace rousebeam {

// How the machine list's texts meet the user. The Windows build stored every name and value in
// its ANSI code page, usually 1252; this build writes UTF-8, and code page 1252 into a list from
// the Windows build wherever that shows the same (ForCodePage1252List). A stored text that is valid
// UTF-8 shows as UTF-8; any other shows as code page 1252, so a list brought over from Windows
// looks as it did there. Going back, a text the user left as it was shown goes back as the very
// bytes it was read from, so every front end acts on the section the user sees.
namespace list_text {

bool IsUtf8(std::string_view bytes);

// What the user sees of stored bytes, in UTF-8.
std::string Shown(std::string_view stored);

// The bytes to hand back for a text the user sees: the stored bytes when the text is their
// shown form, else the text itself, in UTF-8 (the store puts new text into a list from the
// Windows build as ForCodePage1252List gives it).
std::string Stored(std::string_view shown, std::string_view stored);

// A new UTF-8 text as it goes into a list kept in code page 1252: in that code page when every
// character has a code there, so that Windows shows it too; else as it is. Both show here as
// the text: code page 1252 bytes that happen to be valid UTF-8 (a typed "Ã©" gives C3 A9, which
// would show as "é") go in as UTF-8 as well. Bytes that are not UTF-8 are stored bytes already
// and stay as they are.
std::string ForCodePage1252List(std::string_view text);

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
