#include "machines/IniFile.h"

#include <utility>

#include "machines/ListFile.h"

namespace rousebeam {

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::vector<std::string> IniFile::ListSections() const {
    return ini::ListSections(ReadListFile(path_));
}

bool IniFile::HasSection(std::string_view section) const {
    return ini::HasSection(ReadListFile(path_), section);
}

std::string IniFile::ReadEntry(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    std::string text = ReadListFile(path_);
    std::optional<std::string_view> value = ini::ReadEntry(text, section, key);
    return std::string(value ? ini::CutToReadLimit(*value) : defaultValue);
}

void IniFile::WriteEntry(std::string_view section, std::string_view key, std::string_view value) {
    bool written = RewriteListFile(path_, [&](std::string_view text) {
        return ini::PlanWriteEntry(text, section, key, value);
    });
    if (!written) {
        throw EIniFileException("Unable to write to " + path_);
    }
}

void IniFile::RemoveSection(std::string_view section) {
    bool written = RewriteListFile(
        path_, [&](std::string_view text) { return ini::PlanRemoveSection(text, section); });
    if (!written) {
        throw EIniFileException("Unable to write to " + path_);
    }
}

}  // namespace rousebeam
