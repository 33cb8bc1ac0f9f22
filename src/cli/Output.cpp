#include "cli/Output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Utf8.h"

namespace rousebeam::cli {
namespace {

void AppendByteEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    AppendHexByte(out, byte);
}

}  // namespace

void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character character = DecodeUtf8At(text, i);
        const char32_t c = character.codePoint;
        if (character.length == 0) {
            AppendByteEscape(out, static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            for (std::size_t k = 0; k < character.length; ++k) {
                AppendByteEscape(out, static_cast<unsigned char>(text[i + k]));
            }
        } else {
            out.append(text, i, character.length);
        }
        i += character.length;
    }
    return out;
}

bool Output::WriteLine(int descriptor, std::string_view line) {
    std::string whole;
    whole.reserve(line.size() + 1);
    whole += line;
    whole += '\n';
    std::string_view left = whole;
    while (!left.empty()) {
        const ssize_t written = ::write(descriptor, left.data(), left.size());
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
        left.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void Output::Print(std::string_view line) {
    // After the first failure the rest would fail the same way; the wakes go on regardless.
    if (outFailed_) {
        return;
    }
    if (!WriteLine(out_, line)) {
        outFailed_ = true;
        PrintFailure(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
}

void Output::PrintFailure(std::string_view text) {
    std::string line = "rousebeam-wake: ";
    line += text;
    WriteLine(error_, line);
}

void Output::PrintToError(std::string_view lines) {
    WriteLine(error_, lines);
}

}  // namespace rousebeam::cli
