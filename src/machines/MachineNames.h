#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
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
// The same in 64 bits, of which MachineNameHash is the fold.
std::uint64_t WideMachineNameHash(std::string_view name, bool& showsAsStored);
std::uint32_t FoldedMachineNameHash(std::uint64_t wideHash);

// The names met so far, each by 31 bits of the high half of its wide hash in a bucket chosen by
// the low half: tells a name surely never met from one that may have been, so that a list that
// repeats no name is read once. A name never met passes for one that may have been about once
// in 2^29 looks, each of which compares its 31 bits with the few names of its bucket.
class SeenNameHashes {
public:
    // Sized for the sections of a text of that many bytes.
    explicit SeenNameHashes(std::size_t textBytes = 0);
    // Fetches the name's bucket into the cache ahead of AddNew.
    void Prefetch(std::uint64_t wideHash) const;
    // False when a name of this hash may have been met.
    bool AddNew(std::uint64_t wideHash);

private:
    static constexpr std::size_t kBucketSlots = 8;  // half a cache line
    struct Free {
        void operator()(std::uint32_t* table) const { std::free(table); }
    };
    static std::uint32_t Kept(std::uint64_t wideHash);
    std::size_t BucketOf(std::uint64_t wideHash) const { return wideHash & (buckets_ - 1); }

    std::size_t buckets_;
    // From calloc: a large table's fresh pages come zeroed, with no writing to free its slots.
    std::unique_ptr<std::uint32_t[], Free> slots_;  // 0: free
    std::size_t used_ = 0;
};

// The hashes that stand more than once, sorted, each once: only a name of one of them can be
// a repeat.
std::vector<std::uint32_t> RepeatedHashes(const std::vector<std::uint32_t>& hashes);

}  // namespace rousebeam
