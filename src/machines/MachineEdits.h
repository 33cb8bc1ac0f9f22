#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "machines/IniSyntax.h"
#include "machines/Splice.h"

namespace rousebeam {

// How a write spells a section name, key or value that the list does not hold yet: as given,
// or as ForCodePage1252List gives it, for a list kept in code page 1252.
enum class NewText { kAsGiven, kCodePage1252 };

// One machine of a save: written (MAC, then Subnet, into the name's first section, each key's
// first entry replaced or a new entry after the section's last, or a new section at the end;
// a value equal to the one stored keeps its line), or removed (every section of the name, so
// that a repeated one cannot bring it back; comments and blank lines after a section's last
// entry stay, as they tend to belong to what follows). The texts are views, so that a large import
// is planned from the text it was read from: what they view must outlive the plan.
struct MachineEdit {
    enum class Kind { kWrite, kRemove };
    Kind kind = Kind::kWrite;
    std::string_view name;
    std::string_view mac;
    std::string_view subnet;
};

// The one planner of every save: the splices of all the edits at once, as if each were applied
// in turn (new lines take the line end of the text as given). found, where given,
// receives for each edit whether its name was there before it: a write found entries (an
// update, not an addition), a remove found a section; names, where given, receives how many
// machines the edits name, each once (names that SameMachineName holds alike are one). Throws
// CheckWritable's EIniFormatException for any written text before planning anything.
Splices PlanMachineEdits(std::string_view text, const std::vector<MachineEdit>& edits,
                         NewText newText = NewText::kAsGiven, std::vector<bool>* found = nullptr,
                         std::size_t* names = nullptr);

}  // namespace rousebeam
