#include "cli/Output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rousebeam::cli {

bool Output::WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool Output::WriteLine(int descriptor, std::string_view line) {
    std::string whole;
    whole.reserve(line.size() + 1);
    whole += line;
    whole += '\n';
    return WriteAll(descriptor, whole);
}

void Output::Print(std::string_view line) {
    // After the first failure the rest would fail the same way; the wakes go on regardless.
    if (outFailed_) {
        return;
    }
    if (buffering_) {
        buffer_ += line;
        buffer_ += '\n';
        if (buffer_.size() >= kBufferedBytes) {
            Flush();
        }
        return;
    }
    if (!WriteLine(out_, line)) {
        outFailed_ = true;
        PrintFailure(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
}

void Output::Flush() {
    if (buffer_.empty() || outFailed_) {
        buffer_.clear();
        return;
    }
    const bool written = WriteAll(out_, buffer_);
    buffer_.clear();
    if (!written) {
        outFailed_ = true;
        PrintFailure(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
}

void Output::PrintFailure(std::string_view text) {
    Flush();
    std::string line = "rousebeam-wake: ";
    line += text;
    WriteLine(error_, line);
}

void Output::PrintToError(std::string_view lines) {
    WriteLine(error_, lines);
}

}  // namespace rousebeam::cli
