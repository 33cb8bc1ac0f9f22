#pragma once

#include <unistd.h>

#include <utility>

namespace rousebeam {

struct CloseDescriptor {
    void operator()(int descriptor) const noexcept { ::close(descriptor); }
};

// Owns one descriptor: every early return and every exception closes it, and Release() hands
// it on. Close is how it ends; a socket that must say goodbye first brings its own.
template <class Close = CloseDescriptor>
class UniqueDescriptor {
public:
    UniqueDescriptor() noexcept = default;
    explicit UniqueDescriptor(int descriptor) noexcept : descriptor_(descriptor) {}
    UniqueDescriptor(UniqueDescriptor&& other) noexcept : descriptor_(other.Release()) {}
    UniqueDescriptor& operator=(UniqueDescriptor&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    UniqueDescriptor(const UniqueDescriptor&) = delete;
    UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;
    ~UniqueDescriptor() { Reset(); }

    int Get() const noexcept { return descriptor_; }
    bool IsOpen() const noexcept { return descriptor_ >= 0; }
    int Release() noexcept { return std::exchange(descriptor_, -1); }
    void Reset(int descriptor = -1) noexcept {
        if (descriptor_ >= 0) {
            Close()(descriptor_);
        }
        descriptor_ = descriptor;
    }

private:
    int descriptor_ = -1;
};

using FileDescriptor = UniqueDescriptor<>;

}  // namespace rousebeam
