#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Exception.h"
#include "machines/IniText.h"
#include "machines/ListEncoding.h"
#include "machines/ListFile.h"
#include "machines/ListLocation.h"

namespace rousebeam {

// "Unable to write to <full path>"; the file is then exactly as it was. Which step of the save
// failed, and its errno, stay inside for tests and debugging; the user sees only the text.
class EIniFileException : public Exception {
public:
    EIniFileException(std::string message, ListFileStep step, int error)
        : Exception(std::move(message)), step_(step), error_(error) {}

    const char* ClassName() const noexcept override { return "EIniFileException"; }
    ListFileStep FailedStep() const noexcept { return step_; }
    int Errno() const noexcept { return error_; }

private:
    ListFileStep step_;
    int error_;
};

// "<full path>: <reason>" for a list that is there but cannot be read; only readers that ask
// for it see it (IniFile::ReadSectionsStrictly).
class EListReadException : public Exception {
public:
    EListReadException(std::string message, int error)
        : Exception(std::move(message)), error_(error) {}

    const char* ClassName() const noexcept override { return "EListReadException"; }
    int Errno() const noexcept { return error_; }

private:
    int error_;
};

// Why a list cannot be read, for EListReadException: a short text for the errno values the
// read gives, the system's text for any other.
std::string ListReadFailureText(int error);

// One section with the values of the keys asked for, in their order.
struct SectionValues {
    std::string name;
    std::vector<std::string> values;
};

// The machine list file. Holds only its paths: every call reads or writes the file anew, and
// constructing never touches it. Reads never fail; a missing, unreadable or unusable file reads
// as one without sections. Writes replace the file atomically and durably, or throw
// EIniFileException and change nothing; a name or value with a line break throws
// EIniFormatException before anything is written. A write that waits for another saver gives up
// when giveUp says so (a window that is asked to quit, say).
class IniFile {
public:
    explicit IniFile(std::string path, GiveUpWaiting giveUp = {});
    // Reads come from the starting list while the list itself is missing; the first save
    // starts the list from the starting list's bytes.
    explicit IniFile(MachineListFiles files, GiveUpWaiting giveUp = {});

    std::vector<std::string> ListSections() const;
    bool HasSection(std::string_view section) const;
    std::string ReadEntry(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    // Every section as ListSections lists it, each with the keys' values as ReadEntry reads them
    // with the empty default: the whole list in one read of the file.
    std::vector<SectionValues> ReadSections(std::initializer_list<std::string_view> keys) const;
    // The same for a reader that must not take a failure for an empty list: nullopt when there
    // is no list file; throws EListReadException when there is one that cannot be read, a
    // UTF-16 list of an odd number of bytes included.
    std::optional<std::vector<SectionValues>> ReadSectionsStrictly(
        std::initializer_list<std::string_view> keys) const;
    // As strictly, the sections of these names only, every repeat in file order, in one read;
    // a few names are found without holding the whole list.
    std::optional<std::vector<SectionValues>> FindSectionsStrictly(
        const std::vector<std::string>& names, std::initializer_list<std::string_view> keys) const;
    // The first section of the name in the same form, with its name as the file spells it;
    // nullopt when the file holds no section of that name.
    std::optional<SectionValues> FindSection(std::string_view section,
                                             std::initializer_list<std::string_view> keys) const;
    void WriteEntry(std::string_view section, std::string_view key, std::string_view value);
    void RemoveSection(std::string_view section);

    // The file that reads read now, which messages about what was read name.
    std::string ReadPath() const;

private:
    std::optional<std::string> FileToRead() const;
    std::string ReadText() const;
    // The lines of the section's first header and its entries, read without holding the list.
    std::string ReadSectionText(std::string_view section) const;
    // A change of the list's text, in whichever encoding the list is kept.
    using TextChange = std::function<Splices(std::string_view text, ListEncoding encoding)>;
    void Rewrite(const TextChange& change);

    MachineListFiles files_;
    GiveUpWaiting giveUp_;
};

}  // namespace rousebeam
