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
    Rewrite([&](std::string_view text) { return ini::PlanWriteEntry(text, section, key, value); });
}

void IniFile::RemoveSection(std::string_view section) {
    Rewrite([&](std::string_view text) { return ini::PlanRemoveSection(text, section); });
}

void IniFile::Rewrite(const ListFileChange& change) {
    if (std::optional<ListFileFailure> failure = RewriteListFile(path_, change)) {
        throw EIniFileException("Unable to write to " + path_, failure->step, failure->error);
    }
}

}  // namespace rousebeam
