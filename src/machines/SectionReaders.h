#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "machines/HeaderFilter.h"
#include "machines/MachineNames.h"
#include "machines/SectionScanner.h"

namespace rousebeam {

// What a read takes from the machine list's INI text: section names, and the values of some
// keys. Each reader is fed as the SectionScanner is, a piece of whole lines at a time; a
// section whose name repeats an earlier one (SameMachineName) is passed by.

// Largest value a read gives back, 2,047 bytes; a longer value is cut to its first 2,047.
inline constexpr std::size_t kReadValueLimit = 2047;

// The value cut to kReadValueLimit bytes, never inside a UTF-8 character.
std::string_view CutToReadLimit(std::string_view value);

// Every section name in file order, each once (the first spelling counts), fed as the scanner
// is; textBytes, the whole text's size as far as known, sizes the result once. One that keeps
// no names gathers their hashes only, for RepeatedHashes.
class SectionLister {
public:
    enum class Keep { kNames, kHashesOnly };
    explicit SectionLister(std::size_t textBytes, Keep keep = Keep::kNames);
    void Read(std::string_view piece, bool atTextStart) { scanner_.Scan(piece, atTextStart); }
    std::vector<std::string> Names() &&;
    // The hashes of the names that the text repeats, sorted, each once (RepeatCheck).
    std::vector<std::uint32_t> RepeatedHashes() && { return rousebeam::RepeatedHashes(hashes_); }

    // The scanner's calls.
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine&) { return true; }  // never asked for: every section is skipped

private:
    bool keepNames_;
    std::vector<std::string> names_;
    std::vector<std::uint32_t> hashes_;
    SectionScanner scanner_{HandlerFor(*this)};
};

// One section with the values of the keys asked for, in their order: each the value of the
// key's first entry in the section's first occurrence, cut to kReadValueLimit; empty if none.
struct SectionValues {
    std::string name;  // as the list spells it
    std::vector<std::string> values;
    bool hasEntries = false;  // whether that occurrence holds any entry at all

    bool operator==(const SectionValues&) const = default;
};

// The keys a read asks for, made once: every entry line of a section read is held against them.
class KeyValues {
public:
    explicit KeyValues(const std::vector<std::string_view>& keys);
    // Starts the section of the name with no values and no entries, keeping the room its
    // strings have.
    void Begin(SectionValues& section, std::string_view name);
    // The values of the keys whose first entry in the section this is.
    void Take(const EntryLine& entry, SectionValues& section);

private:
    std::vector<MachineNameMatcher> keys_;
    std::vector<bool> seen_;  // in the section being read: which keys had their entry
};

// Every section with its keys' values, as SectionLister lists them, fed as the scanner is.
class SectionReader {
public:
    SectionReader(std::vector<std::string_view> keys, std::size_t textBytes);
    void Read(std::string_view piece, bool atTextStart) { scanner_.Scan(piece, atTextStart); }
    std::vector<SectionValues> Sections() &&;

    // The scanner's calls.
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine& entry);

private:
    KeyValues keys_;
    std::vector<SectionValues> sections_;
    std::vector<std::uint32_t> hashes_;
    SectionScanner scanner_{HandlerFor(*this)};
};

// Which names of a text repeat an earlier one, given the hashes that stand more than once
// (RepeatedHashes): it keeps the first names of those hashes only, met in list order.
class RepeatCheck {
public:
    // Meets the names of the text's first sectionsToMeet sections when fed as the scanner is.
    RepeatCheck(std::vector<std::uint32_t> repeatedHashes, std::size_t sectionsToMeet);
    // False once those are met.
    bool Read(std::string_view piece, bool atTextStart) {
        return scanner_.Scan(piece, atTextStart);
    }
    bool IsRepeat(std::string_view name, std::uint32_t hash);

    // The scanner's calls.
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine&) { return true; }  // never asked for: every section is skipped

private:
    std::vector<std::uint32_t> hashes_;
    std::unordered_multimap<std::uint32_t, std::string> kept_;  // first names of those hashes
    std::size_t toMeet_;
    SectionScanner scanner_{HandlerFor(*this)};
};

// Every section as SectionReader gives them, handed on one by one as soon as each ends, for a
// reader whose memory must not grow with the rows. A list that repeats no name is read once:
// SeenNameHashes tells each name new. At the first name that may repeat an earlier one, the
// stream asks for a RepeatCheck that has met the names before it, and asks that from then on.
class SectionStream {
public:
    // Told each section; the section is valid only during the call.
    using Take = std::function<void(const SectionValues&)>;
    using CheckRepeats = std::function<std::unique_ptr<RepeatCheck>(std::size_t sectionsBefore)>;
    SectionStream(std::vector<std::string_view> keys, std::size_t textBytes, Take take,
                  CheckRepeats checkRepeats);
    void Read(std::string_view piece, bool atTextStart) { scanner_.Scan(piece, atTextStart); }
    // Hands on the last section.
    void Finish();

    // The scanner's calls.
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine& entry);

private:
    bool IsRepeat(std::string_view name);

    KeyValues keys_;
    SeenNameHashes seen_;
    CheckRepeats checkRepeats_;
    std::unique_ptr<RepeatCheck> repeats_;  // once a name may have repeated
    std::size_t sectionsMet_ = 0;
    Take take_;
    SectionValues section_;
    std::uint64_t hash_ = 0;  // of section_'s name
    bool pending_ = false;    // section_ is still to be told a repeat or not and handed on
    SectionScanner scanner_{HandlerFor(*this)};
};

// The first section of each of some names with its keys' values, fed as the scanner is. A few
// names are each looked for with a HeaderFilter, so that a piece that cannot hold any of them
// is not parsed; more are looked up by MachineNameKey. The read ends once each is found.
class SectionFinder {
public:
    SectionFinder(std::vector<std::string_view> keys, const std::vector<std::string>& names);
    // False once no further piece is needed.
    bool Read(std::string_view piece, bool atTextStart);
    // One for each name, in the order given; nullopt for a name the text has no section of.
    std::vector<std::optional<SectionValues>> Found() &&;

    // The scanner's calls.
    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine& entry);

private:
    KeyValues keys_;
    std::vector<std::optional<SectionValues>> found_;
    std::vector<bool> done_;
    std::vector<std::size_t> sameAs_;  // the name whose section a found name shares
    std::size_t reading_ = 0;          // the name whose section's entries are being read
    std::size_t missing_;
    std::vector<MachineNameMatcher> matchers_;  // a few names
    std::vector<HeaderFilter> filters_;
    std::unordered_map<std::string, std::vector<std::size_t>> byKey_;  // more names
    SectionScanner scanner_{HandlerFor(*this)};
};

}  // namespace rousebeam
