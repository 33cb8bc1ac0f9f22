/*
 * Builds and shows the report for an exception that ends start-up. ReportFatalStartupError, called
 * from inside a catch block, gets the exception's class name and message, formats them with
 * FatalStartupErrorText into the English text written to standard error, and shows a modal box
 * only when a QApplication exists; the box text comes from the translation layer. CodeLocation
 * turns a function's address into its offset from the module's load address, which is the number
 * shown after "at".
 */
#include "ui/StartupError.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "common/Exception.h"
#include "common/Utf8.h"
#include "ui/ErrorDisplay.h"
#include "ui/Translations.h"

namespace rousebeam {
namespace {

constexpr std::size_t kMaxTextLength = 1023;

// Falls back to the mangled name when demangling fails (nonzero status) or yields null; the
// unique_ptr frees the buffer that __cxa_demangle allocated.
std::string Demangled(const char* mangledName) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangledName);
}

std::string LocationText(std::uint32_t location) {
    // Eight hex digits and the terminator: a location of 0x1a2b becomes "00001A2B".
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(location));
    return text;
}

}  // namespace

std::string FatalStartupErrorText(std::string_view className, std::string_view moduleName,
                                  std::uint32_t location, std::string_view message) {
    std::string text = "Exception ";
    text.append(className).append(" in module ").append(moduleName);
    text.append(" at ").append(LocationText(location)).append(".\n").append(message);
    // Unlike the error box, only an exact full stop counts here.
    if (!message.empty() && message.back() != '.') {
        text += '.';
    }
    text += '\n';
    // The text is cut to the length CutUtf8 returns for a limit of kMaxTextLength bytes.
    text.resize(CutUtf8(text, kMaxTextLength).size());
    return text;
}

std::string CurrentExceptionClassName() {
    try {
        // Rethrowing the exception in flight is how its type is examined; with no exception
        // active, a bare throw calls std::terminate, hence the catch-block precondition.
        throw;
    } catch (const Exception& error) {
        return error.ClassName();
    } catch (...) {
        // Exceptions outside the project's hierarchy are named by their demangled type, e.g.
        // std::runtime_error.
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? Demangled(type->name()) : std::string("unknown exception");
    }
}

std::uint32_t CodeLocation(const void* code) {
    Dl_info info{};
    // When dladdr finds no module, the base is taken as zero, so the result is the address itself
    // cut to 32 bits.
    const bool found = dladdr(code, &info) != 0 && info.dli_fbase != nullptr;
    return static_cast<std::uint32_t>(
        reinterpret_cast<std::uintptr_t>(code) -
        reinterpret_cast<std::uintptr_t>(found ? info.dli_fbase : nullptr));
}

int ReportFatalStartupError(std::string_view moduleName, std::uint32_t location) noexcept {
    try {
        const std::string text = FatalStartupErrorText(CurrentExceptionClassName(), moduleName,
                                                       location, CurrentExceptionMessage());
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        // The box needs a widget application; under a bare QCoreApplication, or before any
        // application object exists, only standard error gets the report.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            // Standard error keeps the English text; the box is in the user's language once
            // start-up got as far as loading it.
            QMessageBox box(QMessageBox::Critical, FatalStartupErrorCaption(),
                            FatalStartupErrorBoxText(text, CurrentExceptionClassName(), moduleName,
                                                     LocationText(location),
                                                     CurrentExceptionMessage(), kMaxTextLength),
                            QMessageBox::Ok);
            box.setTextFormat(Qt::PlainText);
            box.setWindowModality(Qt::ApplicationModal);
            box.exec();
        }
    } catch (...) {
        // Anything thrown while building or showing the report ends here so the function stays
        // noexcept; the status returned is still 1.
        std::fputs("rousebeam: start-up failed\n", stderr);
    }
    return 1;
}

}  // namespace rousebeam
