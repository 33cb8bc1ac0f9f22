#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rousebeam {

// "Exception <class> in module <file> at <location>." and the message on a second line,
// with a "." added unless the message is empty or already ends in one; at most 1023 bytes.
std::string FatalStartupErrorText(std::string_view className, std::string_view moduleName,
                                  std::uint32_t location, std::string_view message);

// The class name of the exception being handled; call only inside a catch block.
std::string CurrentExceptionClassName();

// Where a start-up step's code lies in the executable (its offset from the load
// address), so `addr2line -f -e rousebeam 0x<location>` names the step that failed.
std::uint32_t CodeLocation(const void* code);

template <class Function>
std::uint32_t CodeLocation(Function* function) {
    return CodeLocation(reinterpret_cast<const void*>(function));
}

// Reports the exception being handled as the fatal start-up error: the text on standard
// error, then the "Application Error" box when the application object exists. Returns
// the exit status, 1. Call only inside a catch block.
int ReportFatalStartupError(std::string_view moduleName, std::uint32_t location) noexcept;

}  // namespace rousebeam
