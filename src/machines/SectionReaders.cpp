#include "machines/SectionReaders.h"

#include <algorithm>

#include "common/Utf8.h"

namespace rousebeam {
namespace {

// Removes the elements whose names repeat an earlier one, keeping the order of the rest; hashes
// holds their MachineNameHash in order.
template <typename Element, typename NameOf>
void EraseRepeated(std::vector<Element>& elements, const std::vector<std::uint32_t>& hashes,
                   NameOf nameOf) {
    std::vector<std::uint32_t> repeatedHashes = RepeatedHashes(hashes);
    if (!repeatedHashes.empty()) {
        RepeatCheck check(std::move(repeatedHashes), 0);
        std::size_t index = 0;
        std::erase_if(elements, [&](const Element& element) {
            return check.IsRepeat(nameOf(element), hashes[index++]);
        });
    }
}

// A machine takes a header and two entries, some forty bytes or more: one section per 32 bytes
// allocates a reader's result once for any real list, and pages it never touches cost nothing.
// Growing it instead would touch twice the fresh pages, and fresh pages are what a large list
// costs most.
std::size_t ExpectedSections(std::size_t textBytes) {
    return textBytes / 32 + 1;
}

// Kept out of line: a copy whose size the compiler knows bounded (by kReadValueLimit) is
// inlined as rep movsq, which took half a listing's time taking values.
[[gnu::noinline]] void AssignValue(std::string& to, std::string_view value) {
    to.assign(value);
}

// Past this many names, one lookup per header beats a look at every piece for each name.
constexpr std::size_t kNamesSoughtByFilter = 8;

}  // namespace

std::string_view CutToReadLimit(std::string_view value) {
    return CutUtf8(value, kReadValueLimit);
}

[[gnu::hot]] SectionLister::SectionLister(std::size_t textBytes, Keep keep)
    : keepNames_(keep == Keep::kNames) {
    const std::size_t expected = ExpectedSections(textBytes);
    if (keepNames_) {
        names_.reserve(expected);
    }
    hashes_.reserve(expected);
}

[[gnu::hot]] AfterHeader SectionLister::Header(const HeaderLine& header) {
    if (keepNames_) {
        names_.emplace_back(header.name);
    }
    // Hashed while each name is fresh in the cache, not in a second pass over them all.
    hashes_.push_back(MachineNameHash(header.name));
    return AfterHeader::kSkipEntries;
}

[[gnu::hot]] std::vector<std::string> SectionLister::Names() && {
    EraseRepeated(names_, hashes_, [](const std::string& name) { return name; });
    return std::move(names_);
}

KeyValues::KeyValues(const std::vector<std::string_view>& keys) : keys_(keys.begin(), keys.end()) {}

[[gnu::hot]] void KeyValues::Begin(SectionValues& section, std::string_view name) {
    // Assigned, not made anew: a reader that reuses one section keeps its strings' room.
    section.name.assign(name);
    section.values.resize(keys_.size());
    for (std::string& value : section.values) {
        value.clear();
    }
    section.hasEntries = false;
    seen_.assign(keys_.size(), false);
}

[[gnu::hot]] void KeyValues::Take(const EntryLine& entry, SectionValues& section) {
    section.hasEntries = true;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!seen_[i] && keys_[i].Matches(entry.key)) {
            seen_[i] = true;
            AssignValue(section.values[i], CutToReadLimit(entry.value));
        }
    }
}

SectionReader::SectionReader(std::vector<std::string_view> keys, std::size_t textBytes)
    : keys_(keys) {
    const std::size_t expected = ExpectedSections(textBytes);
    sections_.reserve(expected);
    hashes_.reserve(expected);
}

AfterHeader SectionReader::Header(const HeaderLine& header) {
    hashes_.push_back(MachineNameHash(header.name));
    keys_.Begin(sections_.emplace_back(), header.name);
    return AfterHeader::kReadEntries;
}

bool SectionReader::Entry(const EntryLine& entry) {
    keys_.Take(entry, sections_.back());
    return true;
}

[[gnu::hot]] std::vector<SectionValues> SectionReader::Sections() && {
    EraseRepeated(sections_, hashes_, [](const SectionValues& section) { return section.name; });
    return std::move(sections_);
}

RepeatCheck::RepeatCheck(std::vector<std::uint32_t> repeatedHashes, std::size_t sectionsToMeet)
    : hashes_(std::move(repeatedHashes)), toMeet_(sectionsToMeet) {}

bool RepeatCheck::IsRepeat(std::string_view name, std::uint32_t hash) {
    if (!std::binary_search(hashes_.begin(), hashes_.end(), hash)) {
        return false;
    }
    const auto [first, last] = kept_.equal_range(hash);
    if (std::any_of(first, last,
                    [&](const auto& kept) { return SameMachineName(kept.second, name); })) {
        return true;
    }
    kept_.emplace(hash, name);
    return false;
}

AfterHeader RepeatCheck::Header(const HeaderLine& header) {
    if (toMeet_ == 0) {
        return AfterHeader::kStop;
    }
    --toMeet_;
    IsRepeat(header.name, MachineNameHash(header.name));
    return AfterHeader::kSkipEntries;
}

SectionStream::SectionStream(std::vector<std::string_view> keys, std::size_t textBytes, Take take,
                             CheckRepeats checkRepeats)
    : keys_(keys),
      seen_(textBytes),
      checkRepeats_(std::move(checkRepeats)),
      take_(std::move(take)) {}

void SectionStream::Finish() {
    if (pending_ && !IsRepeat(section_.name)) {
        take_(section_);
    }
    pending_ = false;
}

bool SectionStream::IsRepeat(std::string_view name) {
    const std::size_t sectionsBefore = sectionsMet_++;
    if (!repeats_) {
        if (seen_.AddNew(hash_)) {
            return false;
        }
        seen_ = SeenNameHashes();  // its room, for the check's read
        repeats_ = checkRepeats_(sectionsBefore);
    }
    return repeats_->IsRepeat(name, FoldedMachineNameHash(hash_));
}

AfterHeader SectionStream::Header(const HeaderLine& header) {
    Finish();
    // A section is told a repeat or not once it ends, when the table's bucket for its name has
    // been fetched in the meantime.
    bool showsAsStored;
    hash_ = WideMachineNameHash(header.name, showsAsStored);
    if (!repeats_) {
        seen_.Prefetch(hash_);
    }
    keys_.Begin(section_, header.name);
    pending_ = true;
    return AfterHeader::kReadEntries;
}

bool SectionStream::Entry(const EntryLine& entry) {
    keys_.Take(entry, section_);
    return true;
}

SectionFinder::SectionFinder(std::vector<std::string_view> keys,
                             const std::vector<std::string>& names)
    : keys_(keys),
      found_(names.size()),
      done_(names.size(), false),
      sameAs_(names.size()),
      missing_(names.size()) {
    if (names.size() <= kNamesSoughtByFilter) {
        matchers_.reserve(names.size());
        filters_.reserve(names.size());
        for (const std::string& name : names) {
            matchers_.emplace_back(name);
            filters_.emplace_back(name);
        }
    } else {
        for (std::size_t i = 0; i < names.size(); ++i) {
            byKey_[MachineNameKey(names[i])].push_back(i);
        }
    }
}

bool SectionFinder::Read(std::string_view piece, bool atTextStart) {
    if (missing_ == 0 && !scanner_.ReadingEntries()) {
        return false;
    }
    if (!filters_.empty() && !scanner_.ReadingEntries()) {
        bool mayHold = false;
        for (std::size_t i = 0; i < filters_.size() && !mayHold; ++i) {
            mayHold = !done_[i] && filters_[i].MayHold(piece);
        }
        if (!mayHold) {
            return true;
        }
    }
    return scanner_.Scan(piece, atTextStart);
}

AfterHeader SectionFinder::Header(const HeaderLine& header) {
    // Two names given for one machine both get its first section; a later section of a name
    // already found is passed by, as any other.
    std::size_t first = found_.size();
    auto take = [&](std::size_t i) {
        if (first == found_.size()) {
            first = i;
            keys_.Begin(found_[i].emplace(), header.name);
        }
        sameAs_[i] = first;
        done_[i] = true;
        --missing_;
    };
    if (!matchers_.empty()) {
        for (std::size_t i = 0; i < matchers_.size(); ++i) {
            if (!done_[i] && matchers_[i].Matches(header.name)) {
                take(i);
            }
        }
    } else if (missing_ > 0) {
        const auto sought = byKey_.find(MachineNameKey(header.name));
        if (sought != byKey_.end() && !done_[sought->second.front()]) {
            for (std::size_t i : sought->second) {
                take(i);
            }
        }
    }
    if (first == found_.size()) {
        return missing_ == 0 ? AfterHeader::kStop : AfterHeader::kSkipEntries;
    }
    reading_ = first;
    return AfterHeader::kReadEntries;
}

bool SectionFinder::Entry(const EntryLine& entry) {
    keys_.Take(entry, *found_[reading_]);
    return true;
}

std::vector<std::optional<SectionValues>> SectionFinder::Found() && {
    for (std::size_t i = 0; i < found_.size(); ++i) {
        if (done_[i] && sameAs_[i] != i) {
            found_[i] = found_[sameAs_[i]];
        }
    }
    return std::move(found_);
}

}  // namespace rousebeam
