/*
 * Writes the command's lines to its two descriptors. Print appends a line to buffer_, and Flush
 * hands it to WriteAll at once, or only when 64 KiB have gathered after StartBuffering; error
 * lines go straight out through WriteError. The first failed write on standard output stops all
 * later output there and is reported once on standard error, while failed_ records a failed write
 * on either stream.
 */
#include "cli/Output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rousebeam::cli {

// Loops because write may take only part of the bytes. EINTR is retried, and a zero return is
// turned into EIO so that the caller's strerror(errno) names a real error.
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

void Output::WriteError(std::string_view prefix, std::string_view text) {
    std::string line(prefix);
    line += text;
    line += '\n';
    WriteAll(error_, line);
}

void Output::Print(std::string_view line) {
    // After the first failure the rest would fail the same way; the wakes go on regardless.
    if (outFailed_) {
        return;
    }
    buffer_ += line;
    buffer_ += '\n';
    if (!buffering_ || buffer_.size() >= kBufferedBytes) {
        Flush();
    }
}

void Output::Flush() {
    // After a failure the lines are dropped, as Print drops them.
    const bool written = outFailed_ || buffer_.empty() || WriteAll(out_, buffer_);
    buffer_.clear();
    if (!written) {
        outFailed_ = true;
        // PrintFailure calls Flush again, but the buffer is already cleared and outFailed_ set, so
        // that inner Flush writes nothing and does not recurse.
        PrintFailure(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
}

void Output::PrintFailure(std::string_view text) {
    Flush();
    WriteError("rousebeam-wake: ", text);
}

void Output::PrintToError(std::string_view lines) {
    WriteError({}, lines);
}

}  // namespace rousebeam::cli
