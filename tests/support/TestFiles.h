/*
 * Gives tests a folder of their own and small byte-level file helpers. TemporaryFolder makes a
 * unique folder under the system temporary path and deletes it, with everything in it, when it
 * goes out of scope. The free functions read and write whole files as raw bytes, report a file's
 * permission bits, build UTF-16 files that start with a byte order mark, and list the names in a
 * folder in sorted order.
 */
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "TableRows.h"

namespace rousebeam::testing_files {

// A fresh folder, removed with everything in it at the end of the test.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "rousebeam-test") {
        // mkdtemp replaces the trailing XXXXXX in place, so the string's own writable buffer is
        // handed to it rather than a copy.
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    // Copying is deleted so that only one object ever removes the folder; a copy would delete it
    // while the other still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        // The error_code overload keeps the destructor from throwing, even when a test already
        // removed the folder.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Drops the file type bits and keeps permissions plus the setuid, setgid and sticky bits; for
    // example 0100644 gives 0644.
    return status.st_mode & 07777;
}

// Files as a Windows editor saves them with "Unicode", byte order mark first.
inline std::string Utf16File(std::u16string_view text, bool littleEndian) {
    // Each code unit is split into two bytes; u'A' (0x0041) becomes 41 00 after FF FE, or 00 41
    // after FE FF. A surrogate pair is simply written as its two units.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
        char low = static_cast<char>(unit & 0xFF);
        char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

// Names in the folder, so that a leftover temporary shows.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no set order, so sorting lets tests compare the list with a fixed
    // expected one.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rousebeam::testing_files
