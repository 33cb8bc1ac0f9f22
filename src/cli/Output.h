#pragma once

#include <string>
#include <string_view>

namespace rousebeam::cli {

// A text from the list or the command line as it may reach a terminal: a backslash shows as
// "\\", a tab, line feed and carriage return as "\t", "\n" and "\r", every other control
// character (C0, DEL, C1) and every byte that is not UTF-8 as "\xHH" for each of its bytes.
// No byte of it can move the cursor or start a line, and bash's printf %b gives it back.
std::string VisibleText(std::string_view text);

// Two upper-case hex digits, as escapes and MAC addresses show a byte.
void AppendHexByte(std::string& out, unsigned char byte);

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

    // A line could not be written; the first failure on standard output was reported.
    bool Failed() const noexcept { return failed_; }

private:
    bool WriteLine(int descriptor, std::string_view line);

    int out_;
    int error_;
    bool failed_ = false;
    bool outFailed_ = false;
};

}  // namespace rousebeam::cli
