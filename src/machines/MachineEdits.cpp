#include "machines/MachineEdits.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "machines/ListEncoding.h"
#include "machines/MachineKeys.h"
#include "machines/MachineNames.h"
#include "machines/SectionScanner.h"

namespace rousebeam {
namespace {

// What the edits of one name come to, and what the text held of it before them.
struct EditedName {
    std::string_view shown;        // the name as shown: the edit's own text, or a kept copy
    std::uint32_t hash = 0;        // MachineNameHash, which a lookup compares before the names
    std::uint32_t firstWrite = 0;  // the write that spells a new section
    std::uint32_t lastWrite = 0;   // the write whose texts stay
    bool removes = false;          // every section of the name goes
    bool writes = false;           // some write follows the last remove
    bool held = false;             // the text held a section of the name
    bool heldEntries = false;      // its first one held an entry
};

// The write into the first section of a name: where its two keys stand, and where the
// section's last entry (or its header) ends.
struct WrittenSection {
    EditedName* name = nullptr;
    std::size_t afterEnd = 0;
    std::optional<EntryLine> keys[2];
};

// What the edits of a name before an edit left: nothing yet (the text as it is), a write or a
// remove.
enum class Before : std::uint8_t { kText, kWrite, kRemove };

// The bytes that a line added at the end would follow.
std::string_view TailBeforeEnd(std::string_view text, const Splices& splices) {
    if (splices.empty() || splices.back().end != text.size()) {
        return text;
    }
    const Splice& last = splices.back();
    return last.insert.empty() ? text.substr(0, last.begin) : std::string_view(last.insert);
}

// Plans many edits in one scan of the text: the edits' names are gathered first, each once,
// then every header the scanner meets is looked up among them. A removed name's sections go
// whole; a written name's first section has its keys found.
class EditPlanner {
public:
    EditPlanner(std::string_view text, const std::vector<MachineEdit>& edits, NewText newText)
        : text_(text), edits_(edits), newText_(newText), lineEnd_(LineEndOf(text)) {}

    // Each name once, in the order first edited; before, where given, receives for each edit
    // what the edits of its name before it left.
    void GatherNames(std::vector<Before>* before);
    const std::vector<EditedName>& Names() const { return names_; }

    AfterHeader Header(const HeaderLine& header);
    bool Entry(const EntryLine& entry);

    // The splices, once the text is scanned.
    Splices Finish(bool anyWrite) &&;

private:
    // Where a lookup of a name ends: its entry, or none and the free slot it would take.
    struct Lookup {
        EditedName* name;
        std::size_t freeSlot;
    };
    Lookup Find(std::string_view name, std::uint32_t hash);
    // A view of the text as written: itself, or its code page 1252 form kept in buffer. No
    // copy of every value of a large import where the list takes the texts as given.
    std::string_view Spelled(std::string_view s, std::string& buffer) const {
        if (newText_ != NewText::kCodePage1252) {
            return s;
        }
        buffer = ForCodePage1252List(s);
        return buffer;
    }
    // The insert of a new splice from begin to end. One that starts shortly after the last
    // splice, which ends furthest, joins it with the bytes between copied: an import that
    // updates a run of machines makes a few long inserts, not a splice and an allocation per
    // value.
    std::string& SpliceAt(std::size_t begin, std::size_t end);
    // The splices of the write into the section just read, if it was the first of a written name.
    void PlanWrite();
    void AppendNewSections();

    std::string_view text_;
    const std::vector<MachineEdit>& edits_;
    NewText newText_;
    std::string_view lineEnd_;
    std::vector<EditedName> names_;
    std::deque<std::string> shownCopies_;  // shown forms of the names that are not UTF-8
    // Open addressing over indices into names_, at most half full: a lookup for every header of
    // a large list must cost little more than its hash.
    std::vector<std::uint32_t> slots_;
    std::size_t slotMask_ = 0;
    Splices splices_;
    std::size_t furthestEnd_ = 0;  // where the splice that ends furthest ends
    std::string spellings_[3];
    EditedName* removing_ = nullptr;
    bool firstOfName_ = false;
    std::optional<WrittenSection> writing_;
};

void EditPlanner::GatherNames(std::vector<Before>* before) {
    const std::size_t count = edits_.size();
    names_.reserve(count);
    slotMask_ = std::bit_ceil(2 * count + 1) - 1;
    slots_.assign(slotMask_ + 1, UINT32_MAX);
    if (before != nullptr) {
        before->reserve(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const MachineEdit& edit = edits_[i];
        bool showsAsStored;
        const std::uint32_t hash = MachineNameHash(edit.name, showsAsStored);
        const Lookup lookup = Find(edit.name, hash);
        EditedName* name = lookup.name;
        if (before != nullptr) {
            // A remove leaves writes false; a write sets it.
            before->push_back(name == nullptr ? Before::kText
                              : name->writes  ? Before::kWrite
                                              : Before::kRemove);
        }
        if (name == nullptr) {
            slots_[lookup.freeSlot] = static_cast<std::uint32_t>(names_.size());
            name = &names_.emplace_back();
            name->shown = showsAsStored
                              ? std::string_view(edit.name)
                              : std::string_view(shownCopies_.emplace_back(ShownText(edit.name)));
            name->hash = hash;
        }
        if (edit.kind == MachineEdit::Kind::kRemove) {
            name->removes = true;
            name->writes = false;
        } else {
            if (!name->writes) {
                name->firstWrite = static_cast<std::uint32_t>(i);
            }
            name->writes = true;
            name->lastWrite = static_cast<std::uint32_t>(i);
        }
    }
    splices_.reserve(2 * names_.size() + 2);
}

EditPlanner::Lookup EditPlanner::Find(std::string_view name, std::uint32_t hash) {
    std::size_t slot = hash & slotMask_;
    for (; slots_[slot] != UINT32_MAX; slot = (slot + 1) & slotMask_) {
        EditedName& candidate = names_[slots_[slot]];
        if (candidate.hash == hash && MatchesShownName(candidate.shown, name)) {
            return {&candidate, slot};
        }
    }
    return {nullptr, slot};
}

std::string& EditPlanner::SpliceAt(std::size_t begin, std::size_t end) {
    // Far enough for the header and other lines between the values of neighbouring machines.
    constexpr std::size_t kJoinedGap = 128;
    // An insert stops growing well below the size that malloc maps afresh: doubled again and
    // again in mappings of its own, one long insert touched twice its pages.
    constexpr std::size_t kJoinedInsert = 16 * 1024;
    if (!splices_.empty() && splices_.back().end == furthestEnd_ && begin >= furthestEnd_ &&
        begin - furthestEnd_ <= kJoinedGap && splices_.back().insert.size() < kJoinedInsert) {
        Splice& last = splices_.back();
        last.insert.append(text_.data() + last.end, begin - last.end);
        last.end = end;
        furthestEnd_ = end;
        return last.insert;
    }
    furthestEnd_ = std::max(furthestEnd_, end);
    return splices_.emplace_back(Splice{begin, end, {}}).insert;
}

AfterHeader EditPlanner::Header(const HeaderLine& header) {
    PlanWrite();
    removing_ = nullptr;
    EditedName* name =
        names_.empty() ? nullptr : Find(header.name, MachineNameHash(header.name)).name;
    if (name == nullptr) {
        return AfterHeader::kSkipEntries;
    }
    firstOfName_ = !name->held;
    name->held = true;
    if (name->removes) {
        removing_ = name;
        // A byte order mark stays where it is when the first section goes.
        const std::size_t begin = header.begin == 0 && text_.starts_with(kUtf8ByteOrderMark)
                                      ? kUtf8ByteOrderMark.size()
                                      : header.begin;
        SpliceAt(begin, header.end);
        return AfterHeader::kReadEntries;
    }
    if (!firstOfName_) {
        return AfterHeader::kSkipEntries;
    }
    writing_.emplace();
    writing_->name = name;
    writing_->afterEnd = header.end;
    return AfterHeader::kReadEntries;
}

bool EditPlanner::Entry(const EntryLine& entry) {
    if (removing_ != nullptr) {
        // The removal's splice, begun at its header, ends furthest.
        splices_.back().end = entry.end;
        furthestEnd_ = entry.end;
        removing_->heldEntries = removing_->heldEntries || firstOfName_;
    } else if (writing_) {
        writing_->name->heldEntries = true;
        writing_->afterEnd = entry.end;
        for (int k = 0; k < 2; ++k) {
            if (!writing_->keys[k] && MatchesShownName(k == 0 ? kMacKey : kSubnetKey, entry.key)) {
                writing_->keys[k] = entry;
            }
        }
    }
    return true;
}

void EditPlanner::PlanWrite() {
    if (!writing_) {
        return;
    }
    const WrittenSection& section = *writing_;
    const MachineEdit& edit = edits_[section.name->lastWrite];
    std::string added;
    // The values in the order they stand, so that the splices come in text order.
    const bool subnetFirst =
        section.keys[0] && section.keys[1] && section.keys[1]->begin < section.keys[0]->begin;
    for (int k : {subnetFirst ? 1 : 0, subnetFirst ? 0 : 1}) {
        const std::string_view key = k == 0 ? kMacKey : kSubnetKey;
        const std::string_view value = k == 0 ? edit.mac : edit.subnet;
        const std::string_view written = Spelled(value, spellings_[0]);
        if (!section.keys[k]) {
            AppendEntryLine(added, key, written, lineEnd_);
            continue;
        }
        const EntryLine& entry = *section.keys[k];
        // Where the list takes the text as given, written is value itself.
        if (entry.value == written || (written.data() != value.data() && entry.value == value)) {
            continue;
        }
        AppendValue(SpliceAt(entry.valueBegin, entry.valueEnd), written);
    }
    if (!added.empty()) {
        std::string& insert = SpliceAt(section.afterEnd, section.afterEnd);
        if (section.afterEnd == text_.size()) {
            insert += ClosingOfLastLine(text_, lineEnd_);
        }
        insert += added;
    }
    writing_.reset();
}

// New sections go at the end in the order of the writes that made them.
void EditPlanner::AppendNewSections() {
    std::vector<const EditedName*> appended;
    for (const EditedName& name : names_) {
        if (name.writes && (name.removes || !name.held)) {
            appended.push_back(&name);
        }
    }
    if (appended.empty()) {
        return;
    }
    // Names are gathered in the order of their first edits, so only a name written after its
    // remove can stand out of order.
    if (!std::ranges::is_sorted(appended, {}, &EditedName::firstWrite)) {
        std::ranges::sort(appended, {}, &EditedName::firstWrite);
    }
    std::string insert(ClosingOfLastLine(TailBeforeEnd(text_, splices_), lineEnd_));
    std::size_t size = insert.size();
    for (const EditedName* name : appended) {
        const MachineEdit& last = edits_[name->lastWrite];
        size += edits_[name->firstWrite].name.size() + last.mac.size() + last.subnet.size() + 32;
    }
    insert.reserve(size);
    for (const EditedName* name : appended) {
        const MachineEdit& last = edits_[name->lastWrite];
        insert += '[';
        AppendSectionName(insert, Spelled(edits_[name->firstWrite].name, spellings_[0]));
        insert += ']';
        insert += lineEnd_;
        AppendEntryLine(insert, kMacKey, Spelled(last.mac, spellings_[1]), lineEnd_);
        AppendEntryLine(insert, kSubnetKey, Spelled(last.subnet, spellings_[2]), lineEnd_);
    }
    splices_.push_back({text_.size(), text_.size(), std::move(insert)});
}

Splices EditPlanner::Finish(bool anyWrite) && {
    PlanWrite();
    // Planned in text order; a splice that ever came out of it would be joined to none, and
    // is put in its place here.
    auto byBegin = [](const Splice& a, const Splice& b) { return a.begin < b.begin; };
    if (!std::is_sorted(splices_.begin(), splices_.end(), byBegin)) {
        std::stable_sort(splices_.begin(), splices_.end(), byBegin);
    }
    AppendNewSections();
    // A write that changes nothing still writes the file, so a list that cannot be written says so.
    if (splices_.empty() && anyWrite) {
        splices_.push_back({0, 0, {}});
    }
    return std::move(splices_);
}

}  // namespace

Splices PlanMachineEdits(std::string_view text, const std::vector<MachineEdit>& edits,
                         NewText newText, std::vector<bool>* found, std::size_t* names) {
    bool anyWrite = false;
    for (const MachineEdit& edit : edits) {
        if (edit.kind == MachineEdit::Kind::kWrite) {
            CheckWritable(edit.name, kMacKey, edit.mac);
            CheckWritable(edit.name, kSubnetKey, edit.subnet);
            anyWrite = true;
        }
    }
    EditPlanner planner(text, edits, newText);
    std::vector<Before> before;
    planner.GatherNames(found != nullptr ? &before : nullptr);
    SectionScanner(HandlerFor(planner)).Scan(text, true);
    if (found != nullptr) {
        // What each edit met, had the edits before it been applied one by one. The first edit
        // of each name is the one that found it new, in the order of planner.Names().
        const std::vector<EditedName>& edited = planner.Names();
        std::size_t nextName = 0;
        found->clear();
        found->reserve(edits.size());
        for (std::size_t i = 0; i < edits.size(); ++i) {
            if (before[i] == Before::kText) {
                const EditedName& name = edited[nextName++];
                found->push_back(edits[i].kind == MachineEdit::Kind::kWrite ? name.heldEntries
                                                                            : name.held);
            } else {
                found->push_back(before[i] == Before::kWrite);
            }
        }
    }
    if (names != nullptr) {
        *names = planner.Names().size();
    }
    return KeepMarkedLineOffTheStart(text, std::move(planner).Finish(anyWrite));
}

}  // namespace rousebeam
