/*
 * A move-only owner of one POSIX descriptor, with -1 standing for none: a move hands the number
 * over through Release, which leaves the source at -1 so that its destructor closes nothing, and
 * Reset closes any open descriptor before it takes the new one.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace rousebeam {

// Owns one file descriptor: every early return and every exception closes it.
class FileDescriptor {
public:
    FileDescriptor() noexcept = default;
    explicit FileDescriptor(int descriptor) noexcept : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Reset(); }

    int Get() const noexcept { return descriptor_; }
    // Only the number is tested: any non-negative value counts as open, whether or not it was ever
    // opened.
    bool IsOpen() const noexcept { return descriptor_ >= 0; }
    int Release() noexcept { return std::exchange(descriptor_, -1); }
    void Reset(int descriptor = -1) noexcept {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = descriptor;
    }

private:
    int descriptor_ = -1;
};

}  // namespace rousebeam
