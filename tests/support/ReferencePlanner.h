#pragma once

// The planner of single writes and removals that the store had before every save went through
// PlanMachineEdits, kept as the reference that the engine's tests and the edits fuzzer hold the
// one planner to: a single edit planned either way leaves the same bytes.

#include <optional>
#include <string>
#include <string_view>

#include "machines/IniSyntax.h"
#include "machines/ListEncoding.h"
#include "machines/MachineEdits.h"
#include "machines/MachineNames.h"
#include "machines/SectionScanner.h"

namespace rousebeam {
namespace reference_planner {

// Finds the first section of one name for a write: where its header is, where a new key goes,
// and the entry of the key, if it is there.
class EntryFinder {
public:
    EntryFinder(std::string_view section, std::string_view key) : section_(section), key_(key) {}

    AfterHeader Header(const HeaderLine& header) {
        if (sectionFound_) {
            return AfterHeader::kStop;
        }
        if (!section_.Matches(header.name)) {
            return AfterHeader::kSkipEntries;
        }
        sectionFound_ = true;
        lastLineEnd_ = header.end;
        return AfterHeader::kReadEntries;
    }

    bool Entry(const EntryLine& entry) {
        if (SameMachineName(entry.key, key_)) {
            entry_ = entry;
            return false;
        }
        lastLineEnd_ = entry.end;
        return true;
    }

    bool SectionFound() const { return sectionFound_; }
    // The end of the section's header or of its last entry line.
    std::size_t LastLineEnd() const { return lastLineEnd_; }
    const std::optional<EntryLine>& Found() const { return entry_; }

private:
    MachineNameMatcher section_;
    std::string_view key_;
    bool sectionFound_ = false;
    std::size_t lastLineEnd_ = 0;
    std::optional<EntryLine> entry_;
};

// Every section of one name, from its header to its last entry line.
class SectionRemover {
public:
    SectionRemover(std::string_view text, std::string_view section)
        : text_(text), section_(section) {}

    AfterHeader Header(const HeaderLine& header) {
        if (!section_.Matches(header.name)) {
            return AfterHeader::kSkipEntries;
        }
        // A byte order mark stays where it is when the first section goes.
        const std::size_t begin = header.begin == 0 && text_.starts_with(kUtf8ByteOrderMark)
                                      ? kUtf8ByteOrderMark.size()
                                      : header.begin;
        splices_.push_back({begin, header.end, {}});
        return AfterHeader::kReadEntries;
    }

    bool Entry(const EntryLine& entry) {
        splices_.back().end = entry.end;
        return true;
    }

    Splices Take() && { return std::move(splices_); }

private:
    std::string_view text_;
    MachineNameMatcher section_;
    Splices splices_;
};

}  // namespace reference_planner

// The splice that sets the key to the value. Throws EIniFormatException for a line break in
// any of the three, or an "=" in the key. A value equal to the one stored keeps its line.
inline Splices PlanWriteEntry(std::string_view text, std::string_view section, std::string_view key,
                              std::string_view value, NewText newText = NewText::kAsGiven) {
    CheckWritable(section, key, value);
    auto spelled = [newText](std::string_view s) {
        return newText == NewText::kCodePage1252 ? ForCodePage1252List(s) : std::string(s);
    };
    std::string_view lineEnd = LineEndOf(text);
    Splice splice;

    reference_planner::EntryFinder finder(section, key);
    SectionScanner(HandlerFor(finder)).Scan(text, true);
    if (!finder.SectionFound()) {
        splice.begin = splice.end = text.size();
        splice.insert += ClosingOfLastLine(text, lineEnd);
        splice.insert += '[';
        AppendSectionName(splice.insert, spelled(section));
        splice.insert += ']';
        splice.insert += lineEnd;
        AppendEntryLine(splice.insert, spelled(key), spelled(value), lineEnd);
        return {std::move(splice)};
    }

    if (const std::optional<EntryLine>& entry = finder.Found()) {
        // Keep the key's spelling and the blanks before the value; replace the value only.
        // A value that stays the same keeps its line as it stands, quotes and all; the empty
        // splice still writes the file, so a list that cannot be written says so.
        splice.begin = entry->valueBegin;
        splice.end = entry->valueEnd;
        std::string written = spelled(value);
        if (entry->value == value || entry->value == written) {
            splice.end = splice.begin;
        } else {
            AppendValue(splice.insert, written);
        }
        return {std::move(splice)};
    }

    // A new key goes right after the section's last entry, ahead of comments and blank lines.
    splice.begin = splice.end = finder.LastLineEnd();
    if (splice.begin == text.size()) {
        splice.insert += ClosingOfLastLine(text, lineEnd);
    }
    AppendEntryLine(splice.insert, spelled(key), spelled(value), lineEnd);
    return {std::move(splice)};
}

// The splices that remove every section of that name; none when there is none.
inline Splices PlanRemoveSection(std::string_view text, std::string_view section) {
    // Every section of the name goes, so a repeated one cannot bring a removed machine back.
    // Comments and blank lines after a section's last entry stay: they tend to belong to
    // what follows.
    reference_planner::SectionRemover remover(text, section);
    SectionScanner(HandlerFor(remover)).Scan(text, true);
    return KeepMarkedLineOffTheStart(text, std::move(remover).Take());
}

}  // namespace rousebeam
