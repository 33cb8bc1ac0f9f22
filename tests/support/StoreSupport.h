#pragma once

// What tests read of a list beyond what the front ends need, built on the store's and the
// engine's own reads, so that every check goes through the paths the programs take.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ReferencePlanner.h"
#include "machines/IniFile.h"
#include "machines/IniSyntax.h"
#include "machines/MachineEdits.h"
#include "machines/MachineNames.h"
#include "machines/SectionReaders.h"
#include "machines/SectionScanner.h"

namespace rousebeam {

// For messages of tests and test tools.
inline const char* ListFileStepName(ListFileStep step) noexcept {
    switch (step) {
        case ListFileStep::kResolve:
            return "resolve";
        case ListFileStep::kMakeFolder:
            return "make folder";
        case ListFileStep::kLock:
            return "lock";
        case ListFileStep::kRead:
            return "read";
        case ListFileStep::kSize:
            return "size";
        case ListFileStep::kCheckWritable:
            return "check writable";
        case ListFileStep::kCreateTemporary:
            return "create temporary";
        case ListFileStep::kSetMode:
            return "set mode";
        case ListFileStep::kWrite:
            return "write";
        case ListFileStep::kSyncTemporary:
            return "sync temporary";
        case ListFileStep::kCloseTemporary:
            return "close temporary";
        case ListFileStep::kRename:
            return "rename";
    }
    return "unknown step";
}

// A store on a list of the test's own, with no starting list.
class TestList : public IniFile {
public:
    explicit TestList(const std::filesystem::path& path, GiveUpWaiting giveUp = {},
                      UnreadableList unreadable = UnreadableList::kReadsAsEmpty)
        : IniFile(MachineListFiles{path.string(), "", false, false}, std::move(giveUp),
                  unreadable) {}
    explicit TestList(MachineListFiles files, GiveUpWaiting giveUp = {})
        : IniFile(std::move(files), std::move(giveUp)) {}

    // The key's value in the name's first section, cut as every read cuts it; defaultValue
    // when the section or the value is missing or the value is empty.
    std::string ReadEntry(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const {
        std::optional<SectionValues> found = FindSection(section, {key});
        return found && !found->values[0].empty() ? found->values[0] : std::string(defaultValue);
    }

    std::optional<SectionValues> FindSection(std::string_view section,
                                             std::initializer_list<std::string_view> keys) const {
        return FindSections({std::string(section)}, keys).front();
    }

    // One machine written, or every section of its name removed, by the front ends' one save.
    void WriteMachine(std::string_view name, std::string_view mac, std::string_view subnet) {
        SaveMachines({{MachineEdit::Kind::kWrite, name, mac, subnet}});
    }
    void RemoveMachine(std::string_view name) {
        SaveMachines({{MachineEdit::Kind::kRemove, name, {}, {}}});
    }
};

// The engine's reads of a whole text, one piece, as tests look at it.
using Entries = std::vector<std::pair<std::string_view, std::string_view>>;

struct Section {
    std::string_view name;
    Entries entries;
};

namespace testing_text {

// Every section's entries, uncut, in file order, repeats included.
class AllEntries {
public:
    AfterHeader Header(const HeaderLine& header) {
        sections.push_back({header.name, {}});
        return AfterHeader::kReadEntries;
    }
    bool Entry(const EntryLine& entry) {
        sections.back().entries.emplace_back(entry.key, entry.value);
        return true;
    }

    std::vector<Section> sections;
};

inline std::vector<Section> AllSectionsOf(std::string_view text) {
    AllEntries all;
    SectionScanner(HandlerFor(all)).Scan(text, true);
    return std::move(all.sections);
}

}  // namespace testing_text

inline std::vector<std::string> ListSections(std::string_view text) {
    SectionLister lister(text.size());
    lister.Read(text, true);
    return std::move(lister).Names();
}

// The first of repeated sections only, in file order.
inline std::vector<Section> ReadSections(std::string_view text) {
    std::vector<Section> sections;
    std::unordered_set<std::string> seen;
    for (Section& section : testing_text::AllSectionsOf(text)) {
        if (seen.insert(MachineNameKey(section.name)).second) {
            sections.push_back(std::move(section));
        }
    }
    return sections;
}

inline std::optional<Section> FindSection(std::string_view text, std::string_view name) {
    for (Section& section : testing_text::AllSectionsOf(text)) {
        if (SameMachineName(section.name, name)) {
            return std::move(section);
        }
    }
    return std::nullopt;
}

inline Entries ReadSection(std::string_view text, std::string_view name) {
    std::optional<Section> found = FindSection(text, name);
    return found ? std::move(found->entries) : Entries{};
}

inline bool HasSection(std::string_view text, std::string_view name) {
    return !ReadSection(text, name).empty();
}

// The key's value, uncut; nullopt when the section or the key is missing.
inline std::optional<std::string_view> ReadEntry(std::string_view text, std::string_view section,
                                                 std::string_view key) {
    for (const auto& [name, value] : ReadSection(text, section)) {
        if (SameMachineName(name, key)) {
            return value;
        }
    }
    return std::nullopt;
}

// Whether a piece of whole lines holds a header of the name.
inline bool HoldsHeaderOf(std::string_view piece, bool atTextStart, std::string_view name) {
    struct Finder {
        explicit Finder(std::string_view name) : matcher(name) {}
        AfterHeader Header(const HeaderLine& header) {
            found = found || matcher.Matches(header.name);
            return found ? AfterHeader::kStop : AfterHeader::kSkipEntries;
        }
        bool Entry(const EntryLine&) { return true; }
        MachineNameMatcher matcher;
        bool found = false;
    } finder(name);
    SectionScanner(HandlerFor(finder)).Scan(piece, atTextStart);
    return finder.found;
}

inline std::string WriteEntry(std::string_view text, std::string_view section, std::string_view key,
                              std::string_view value, NewText newText = NewText::kAsGiven) {
    return ApplySplices(text, PlanWriteEntry(text, section, key, value, newText));
}

// nullopt when nothing changes.
inline std::optional<std::string> RemoveSection(std::string_view text, std::string_view section) {
    Splices splices = PlanRemoveSection(text, section);
    if (splices.empty()) {
        return std::nullopt;
    }
    return ApplySplices(text, splices);
}

}  // namespace rousebeam
