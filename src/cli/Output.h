#pragma once

#include <string>
#include <string_view>

// What is printed is escaped first, as outside input.
#include "cli/TextEscapes.h"

namespace rousebeam::cli {

// The command's two streams. Each line goes out in one write, so that the lines of parallel
// runs logging to one file never interleave, and at once, so that a log of both streams keeps
// their order and a wake shows before a long --wait even through a pipe.
class Output {
public:
    Output(int outDescriptor, int errorDescriptor) : out_(outDescriptor), error_(errorDescriptor) {}

    void Print(std::string_view line);
    // "rousebeam-wake: " and the text on standard error.
    void PrintFailure(std::string_view text);
    // Lines as they are on standard error, for the usage message.
    void PrintToError(std::string_view lines);

    // From here on the lines of standard output gather into writes of whole lines, about
    // kBufferedBytes each, for a listing of many machines, where a write per line cost most of
    // its time. Flush writes what is gathered; a failure is written after it.
    void StartBuffering() { buffering_ = true; }
    void Flush();

    // A line could not be written; the first failure on standard output was reported.
    bool Failed() const noexcept { return failed_; }

private:
    // The text and a line end in one write to standard error.
    void WriteError(std::string_view prefix, std::string_view text);
    bool WriteAll(int descriptor, std::string_view bytes);

    static constexpr std::size_t kBufferedBytes = 64 * 1024;

    int out_;
    int error_;
    bool failed_ = false;
    bool outFailed_ = false;
    bool buffering_ = false;
    std::string buffer_;
};

}  // namespace rousebeam::cli
