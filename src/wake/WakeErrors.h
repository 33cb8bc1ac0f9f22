#pragma once

#include <string>

#include "common/Exception.h"

namespace rousebeam {

ROUSEBEAM_EXCEPTION_CLASS(ERangeError, Exception);

// Network failures of a wake; the class names are what the fatal error box shows.
ROUSEBEAM_EXCEPTION_CLASS(EIdException, Exception);
ROUSEBEAM_EXCEPTION_CLASS(EIdPackageSizeTooBig, EIdException);
ROUSEBEAM_EXCEPTION_CLASS(EIdNotAllBytesSent, EIdException);

class EIdSocketError : public EIdException {
public:
    // message is the full "Socket Error # ..." text.
    EIdSocketError(int code, std::string message) : EIdException(std::move(message)), code_(code) {}
    int Code() const noexcept { return code_; }
    const char* ClassName() const noexcept override { return "EIdSocketError"; }

private:
    int code_;
};

ROUSEBEAM_EXCEPTION_CLASS(EIdNotASocket, EIdSocketError);

}  // namespace rousebeam
