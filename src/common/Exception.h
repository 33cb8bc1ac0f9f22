#pragma once

#include <exception>
#include <string>
#include <utility>

namespace rousebeam {

// Base of the failures the wake, the store and the window raise. The message is
// the exact text the user sees; the class name is shown only by the fatal
// start-up error. Some failures keep the standard classes: the command's
// cli::UsageError (a std::runtime_error, printed with the usage), the command's
// own failures that come from no layer (an --interface that is missing or down,
// a network text that names no network, a list without machines to wake or
// check), which are std::runtime_error and printed as they are, and the
// std::system_error of the window's signal set-up, which start-up reports.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

}  // namespace rousebeam

// Declares an exception class with its readable class name. The alias lets the
// base be written with its namespace.
#define ROUSEBEAM_EXCEPTION_CLASS(Name, Base)                             \
    class Name : public Base {                                            \
        using BaseClass = Base;                                           \
                                                                          \
    public:                                                               \
        using BaseClass::BaseClass;                                       \
        const char* ClassName() const noexcept override { return #Name; } \
    }
