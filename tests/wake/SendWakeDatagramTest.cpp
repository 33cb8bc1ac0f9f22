/*
 * Sends real wake datagrams over loopback and compares what a UdpReceiver on kWakePort gets with
 * one fixed hex form. The comparison runs for several spellings of the loopback host and for a
 * send routed through the interface that FindNetworkInterface returns. The error tests check that
 * a bad MAC, a failed lookup or an exhausted descriptor table raises the expected error class.
 * They also compare CountOpenDescriptors before and after, to show that no socket stays open.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include "PortTurn.h"
#include "UdpReceiver.h"
#include "wake/NetworkInterface.h"
#include "wake/WakeDatagram.h"
#include "wake/WakeErrors.h"

namespace rousebeam {
namespace {

using namespace std::chrono_literals;
using test_support::UdpReceiver;

// Its SetUp runs once before the first test, ahead of every receiver bound here.
class PortTurnEnvironment : public ::testing::Environment {
public:
    void SetUp() override { test_support::TakeTurnOnPort2050(); }
};
// Registering during static initialization needs no change to main, and googletest owns the
// environment from here on.
[[maybe_unused]] const auto* const kPortTurn =
    ::testing::AddGlobalTestEnvironment(new PortTurnEnvironment);

// Uppercase hex for MAC 123456789ABC: a 15-byte head, sixteen copies of the MAC and a 6-byte tail,
// the same layout that WakeDatagramTest checks byte by byte.
constexpr const char* kExpectedHex =
    "00123456789ABC0074FFFFFFFFFFFF"
    "123456789ABC123456789ABC123456789ABC123456789ABC123456789ABC123456789ABC"
    "123456789ABC123456789ABC123456789ABC123456789ABC123456789ABC123456789ABC"
    "123456789ABC123456789ABC123456789ABC123456789ABC"
    "400090904000";

class SendOverLoopbackTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SendOverLoopbackTest, DeliversExactlyOneWakeDatagram) {
    // The receiver is bound before the send, so the datagram has a socket to land in.
    UdpReceiver receiver("127.0.0.1", kWakePort);
    SendWakeDatagram("123456789ABC", GetParam());

    const auto datagram = receiver.Receive(2s);
    ASSERT_TRUE(datagram.has_value());
    EXPECT_EQ(datagram->size(), kWakeDatagramSize);
    EXPECT_EQ(test_support::ToHex(*datagram), kExpectedHex);
    // A short second wait catches a duplicate send.
    EXPECT_FALSE(receiver.Receive(50ms).has_value()) << "more than one datagram";
}

// Sent with the interface named in the datagram's own control data; loopback is one any
// machine has.
TEST(SendWakeDatagramTest, ThroughAChosenInterface) {
    const std::optional<NetworkInterface> loopback = FindNetworkInterface("lo");
    ASSERT_TRUE(loopback.has_value());
    EXPECT_TRUE(loopback->up);
    UdpReceiver receiver("127.0.0.1", kWakePort);
    const Ipv4Address address =
        SendWakeDatagram("123456789ABC", "127.0.0.1", WakeRoute{kWakePort, loopback->index});
    EXPECT_EQ(address, (Ipv4Address{127, 0, 0, 1}));
    const auto datagram = receiver.Receive(2s);
    ASSERT_TRUE(datagram.has_value());
    EXPECT_EQ(test_support::ToHex(*datagram), kExpectedHex);
}

TEST(FindNetworkInterfaceTest, NoInterfaceOfThatName) {
    for (std::string_view name : {"", "rb-no-such-if", "a-name-longer-than-fifteen", "lo/x"}) {
        EXPECT_FALSE(FindNetworkInterface(name).has_value()) << name;
    }
}

// Each form must reach loopback: case variants of localhost, zero-padded octets, spaces around the
// parts and a trailing dot.
INSTANTIATE_TEST_SUITE_P(HostForms, SendOverLoopbackTest,
                         ::testing::Values("127.0.0.1", "localhost", "LocalHost", "LOCALHOST",
                                           "127.000.000.001", " 127 . 0 . 0 . 1 ", "127.0.0.1."));

TEST(SendWakeDatagramTest, ShortMacFailsBeforeAnyLookupOrSocket) {
    const int before = test_support::CountOpenDescriptors();
    // The host would fail too; the MAC must be checked first.
    EXPECT_THROW(SendWakeDatagram("00112233445", "192.168.1"), ERangeError);
    EXPECT_EQ(test_support::CountOpenDescriptors(), before);
}

TEST(SendWakeDatagramTest, FailedLookupOpensNoSocket) {
    const int before = test_support::CountOpenDescriptors();
    // The MAC is valid here, so the failure comes from the host lookup, and a three-part address
    // is not taken as shorthand.
    EXPECT_THROW(SendWakeDatagram("001122334455", "192.168.1"), EIdSocketError);
    EXPECT_EQ(test_support::CountOpenDescriptors(), before);
}

// With no descriptor left, opening the socket fails and reports it.
TEST(SendWakeDatagramTest, SocketThatCannotBeOpenedIsASocketError) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The lowest free descriptor is the one the socket would get.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit tight = saved;
    // With descriptors 0 to 5 open, dup returns 6, and a soft limit of 6 leaves no number for the
    // socket to take.
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    // Nothing but catching runs under the limit: the sanitizers need descriptors too.
    std::exception_ptr failure;
    try {
        SendWakeDatagram("001122334455", "127.0.0.1");
    } catch (...) {
        failure = std::current_exception();
    }
    // The limit is restored before any assertion, so a failing check or a later test still has
    // descriptors.
    setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(failure);
    std::string message;
    try {
        std::rethrow_exception(failure);
    } catch (const EIdSocketError& error) {
        message = error.Message();
    }
    EXPECT_EQ(message, "Socket Error # 10024\r\nToo many open files.");
}

}  // namespace
}  // namespace rousebeam
