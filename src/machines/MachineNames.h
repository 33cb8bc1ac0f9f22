#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rousebeam {

// When two names are the same machine: their shown forms (ShownText) are equal with A to Z
// matching a to z. A name typed in UTF-8 thus finds its section saved in code page 1252. Every
// rule that compares, looks up, hashes or finds repeated names goes through here.

bool SameMachineName(std::string_view a, std::string_view b);

// A key that is equal for two names exactly when SameMachineName says they are the same: for
// looking up many names in a list read once.
std::string MachineNameKey(std::string_view name);

// SameMachineName of a stored name and a name given by its shown form, for a caller that keeps
// shown forms of its own.
bool MatchesShownName(std::string_view shown, std::string_view stored);

// SameMachineName of one name against many stored ones, converting the one name only once.
class MachineNameMatcher {
public:
    explicit MachineNameMatcher(std::string_view name);
    bool Matches(std::string_view stored) const;

private:
    std::string shown_;
};

// Names that SameMachineName holds alike hash alike. showsAsStored tells whether the name is
// UTF-8, and so its own shown form.
std::uint32_t MachineNameHash(std::string_view name, bool& showsAsStored);
std::uint32_t MachineNameHash(std::string_view name);

// Which names of a list repeat an earlier one, given their MachineNameHash in list order and
// the names by index: one flag a name, or empty when none does.
std::vector<bool> FindRepeatedNames(const std::vector<std::uint32_t>& hashes,
                                    const std::function<std::string_view(std::size_t)>& nameAt);

// The hashes that stand more than once, sorted, each once: only a name of one of them can be
// a repeat.
std::vector<std::uint32_t> RepeatedHashes(const std::vector<std::uint32_t>& hashes);

}  // namespace rousebeam
