#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Exception.h"
#include "machines/IniText.h"
#include "machines/ListFile.h"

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

// One section with the values of the keys asked for, in their order.
struct SectionValues {
    std::string name;
    std::vector<std::string> values;
};

// The machine list file. Holds only the path: every call reads or writes the file anew, and
// constructing never touches it. Reads never fail; a missing, unreadable or unusable file reads
// as one without sections. Writes replace the file atomically and durably, or throw
// EIniFileException and change nothing; a name or value with a line break throws
// EIniFormatException before anything is written. A write that waits for another saver gives up
// when giveUp says so (a window that is asked to quit, say).
class IniFile {
public:
    explicit IniFile(std::string path, GiveUpWaiting giveUp = {});

    std::vector<std::string> ListSections() const;
    bool HasSection(std::string_view section) const;
    std::string ReadEntry(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    // Every section as ListSections lists it, each with the keys' values as ReadEntry reads them
    // with the empty default: the whole list in one read of the file.
    std::vector<SectionValues> ReadSections(std::initializer_list<std::string_view> keys) const;
    // The first section of the name in the same form, with its name as the file spells it;
    // nullopt when the file holds no section of that name.
    std::optional<SectionValues> FindSection(std::string_view section,
                                             std::initializer_list<std::string_view> keys) const;
    void WriteEntry(std::string_view section, std::string_view key, std::string_view value);
    void RemoveSection(std::string_view section);

private:
    void Rewrite(const ListFileChange& change);

    std::string path_;
    GiveUpWaiting giveUp_;
};

}  // namespace rousebeam
