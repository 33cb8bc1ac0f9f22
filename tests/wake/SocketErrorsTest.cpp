/*
 * Checks how errno and getaddrinfo codes become SocketError values, how those values read as text,
 * and which exception class is raised for them. SocketErrorForErrno maps selected errno values to
 * fixed codes and texts, and any other errno keeps its own number with the system text.
 * SocketErrorMessage joins the two as "Socket Error # code", CRLF, then the text. RaiseSocketError
 * throws a class chosen by the code.
 */
#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "TableRows.h"
#include "wake/SocketErrors.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

struct MappedCase {
    const char* name;
    int errnoValue;
    int code;
    const char* text;
};

class SocketErrorForErrnoTest : public testing::TestWithParam<MappedCase> {};

TEST_P(SocketErrorForErrnoTest, MapsToTheKnownCodeAndText) {
    const SocketError error = SocketErrorForErrno(GetParam().errnoValue);
    EXPECT_EQ(error.code, GetParam().code);
    EXPECT_EQ(error.text, GetParam().text);
}

// The name field only labels each case through the generator lambda below.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocketErrorForErrnoTest,
    testing::Values(MappedCase{"AccessDenied", EACCES, 10013, "Access denied."},
                    MappedCase{"NetworkUnreachable", ENETUNREACH, 10051, "Network is unreachable."},
                    MappedCase{"TooManyFiles", EMFILE, 10024, "Too many open files."},
                    MappedCase{"NotASocket", ENOTSOCK, 10038, "Socket operation on non-socket."},
                    MappedCase{"NoRoute", EHOSTUNREACH, 10065, "No route to host."},
                    MappedCase{"NotEmptyKeepsItsForm", ENOTEMPTY, 10066, "Directory not empty"}),
    [](const auto& info) { return info.param.name; });

TEST(SocketErrorsTest, EveryErrnoGetsAUniqueCodeAndAText) {
    std::set<int> codes;
    // Walks errno 1 to 133 and requires a distinct code for each. Where EWOULDBLOCK has a value
    // apart from EAGAIN it is skipped, so those two aliases need not differ.
    for (int value = 1; value < 134; ++value) {
        if (value == EWOULDBLOCK && value != EAGAIN)
            continue;
        const SocketError error = SocketErrorForErrno(value);
        EXPECT_FALSE(error.text.empty()) << "errno " << value;
        EXPECT_TRUE(codes.insert(error.code).second) << "errno " << value << " code " << error.code;
    }
}

TEST(SocketErrorsTest, UnmappedErrnoShowsItsOwnNumberAndSystemText) {
    // EPERM has no fixed code, so its code is EPERM itself and its text comes from strerror.
    const SocketError error = SocketErrorForErrno(EPERM);
    EXPECT_EQ(SocketErrorMessage(error), std::string("Socket Error # ") + std::to_string(EPERM) +
                                             "\r\n" + std::strerror(EPERM));
}

TEST(SocketErrorsTest, LookupFailures) {
    EXPECT_EQ(SocketErrorMessage(SocketErrorForLookup(EAI_NONAME, 0)),
              "Socket Error # 11001\r\nHost not found.");
    // EAI_AGAIN has no fixed code and passes through with the resolver's own text.
    const SocketError again = SocketErrorForLookup(EAI_AGAIN, 0);
    EXPECT_EQ(again.code, EAI_AGAIN);
    EXPECT_EQ(again.text, gai_strerror(EAI_AGAIN));
    // EAI_SYSTEM defers to the errno passed second, giving the same code SocketErrorForErrno gives
    // EMFILE.
    EXPECT_EQ(SocketErrorForLookup(EAI_SYSTEM, EMFILE).code, 10024);
}

TEST(SocketErrorsTest, RaisesTheClassOfTheCode) {
    // ENOTSOCK raises its own class EIdNotASocket, while EACCES raises plain EIdSocketError.
    EXPECT_THROW(RaiseSocketError(SocketErrorForErrno(ENOTSOCK)), EIdNotASocket);
    try {
        RaiseSocketError(SocketErrorForErrno(EACCES));
    } catch (const EIdSocketError& error) {
        EXPECT_STREQ(error.ClassName(), "EIdSocketError");
        EXPECT_EQ(error.Message(), "Socket Error # 10013\r\nAccess denied.");
    }
    try {
        RaiseSocketError(SocketErrorForErrno(ENOTSOCK));
    } catch (const Exception& error) {
        EXPECT_STREQ(error.ClassName(), "EIdNotASocket");
    }
}

}  // namespace
}  // namespace rousebeam
