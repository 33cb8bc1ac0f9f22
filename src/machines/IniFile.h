#pragma once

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

// The machine list file. Holds only the path: every call reads or writes the file anew, and
// constructing never touches it. Reads never fail; a missing, unreadable or unusable file reads
// as one without sections. Writes replace the file atomically and durably, or throw
// EIniFileException and change nothing; a name or value with a line break throws
// EIniFormatException before anything is written.
class IniFile {
public:
    explicit IniFile(std::string path);

    std::vector<std::string> ListSections() const;
    bool HasSection(std::string_view section) const;
    std::string ReadEntry(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    void WriteEntry(std::string_view section, std::string_view key, std::string_view value);
    void RemoveSection(std::string_view section);

    const std::string& Path() const noexcept { return path_; }

private:
    void Rewrite(const ListFileChange& change);

    std::string path_;
};

}  // namespace rousebeam
