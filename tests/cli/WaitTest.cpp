// --wait: after the wake, a TCP connection tried once a second until one is accepted or the
// time is up.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Installation.h"
#include "TableRows.h"
#include "UdpReceiver.h"

namespace rousebeam {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using cli_testing::Installation;

// A TCP port on 127.0.0.1 that refuses connections until Listen(): bound from the start, so no
// other program can take it meanwhile.
class LateListener {
public:
    // sin_port is left 0, so bind takes a free port, which getsockname reads back. Any failing
    // step marks the test failed, but construction goes on and port_ keeps whatever local then
    // holds.
    LateListener() {
        descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof local;
        if (descriptor_ < 0 ||
            ::bind(descriptor_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
            ADD_FAILURE() << "cannot bind a TCP port on 127.0.0.1";
        }
        port_ = ntohs(local.sin_port);
    }
    ~LateListener() { ::close(descriptor_); }
    LateListener(const LateListener&) = delete;
    LateListener& operator=(const LateListener&) = delete;

    std::string Port() const { return std::to_string(port_); }
    // Backlog of 8; the result of listen is not checked.
    void Listen() { ::listen(descriptor_, 8); }
    // Waits at most 100 ms for a queued connection, then accepts and closes it. It returns true
    // only if a connection was already waiting or arrives within that time.
    bool WasConnected() {
        pollfd watched{descriptor_, POLLIN, 0};
        if (::poll(&watched, 1, 100) != 1) {
            return false;
        }
        const int accepted = ::accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0) {
            return false;
        }
        ::close(accepted);
        return true;
    }

private:
    int descriptor_ = -1;
    std::uint16_t port_ = 0;
};

// The first line of standard output for --mac 001122334455 --host 127.0.0.1. The wake is reported
// before any wait begins.
const std::string kWakeSent =
    "001122334455: wake datagram for 00:11:22:33:44:55 sent to 127.0.0.1 port 2050\n";

// needsOwnNetwork: the case runs only when cli_testing::InOwnNetwork() is true and is skipped
// otherwise.
struct WaitCase {
    const char* name;
    const char* host;
    bool needsOwnNetwork;
};

class ListenerOpeningLateTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(ListenerOpeningLateTest, AnswersOnceItListens) {
    const WaitCase& c = GetParam();
    if (c.needsOwnNetwork && !cli_testing::InOwnNetwork()) {
        GTEST_SKIP() << "needs a network and mount namespace of its own (root)";
    }
    Installation installation;
    test_support::UdpReceiver receiver("127.0.0.1", 2050);
    LateListener listener;
    const std::string service = std::string(c.host) + ':' + listener.Port();
    // The thread starts listening 1.5 s after it starts, while the program already runs, so the
    // program's first attempts are refused and it has to try again. It captures listener by
    // reference, and the join below comes before the listener goes out of scope.
    std::thread opener([&] {
        std::this_thread::sleep_for(1500ms);
        listener.Listen();
    });

    const Clock::time_point start = Clock::now();
    const Installation::Result result = installation.Run(
        {"--mac", "001122334455", "--host", "127.0.0.1", "--wait", service, "--timeout", "30"});
    const Clock::duration took = Clock::now() - start;
    opener.join();

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kWakeSent + service + " answered\n");
    EXPECT_EQ(result.err, "");
    // Taking at least 1500 ms shows the program did not report an answer before anything listened.
    EXPECT_GE(took, 1500ms) << "answered before anything listened";
    // The program's connection is still queued on the listener; accepting it here confirms it
    // reached this port.
    EXPECT_TRUE(listener.WasConnected());
    // The datagram must have been sent, as the wake precedes the wait.
    ASSERT_TRUE(receiver.Receive(1s).has_value()) << "the wake comes first";
}

INSTANTIATE_TEST_SUITE_P(Hosts, ListenerOpeningLateTest,
                         ::testing::Values(WaitCase{"ByAddress", "127.0.0.1", false},
                                           WaitCase{"ByName", "wake-target", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// host is the service as passed to --wait. failure is the expected reason, and a leading
// "{service}" in it is replaced by that service.
struct SilentCase {
    const char* name;
    const char* host;  // empty: 127.0.0.1 with a port that never listens
    bool needsOwnNetwork;
    std::string failure;  // "{service}" stands for HOST:PORT
};

class NoAnswerTest : public ::testing::TestWithParam<SilentCase> {};

// A refused connection is tried again each second; a dropped one is given up at the deadline
// instead of after the system's own connect timeout of about two minutes.
TEST_P(NoAnswerTest, GivesUpAtTheTimeout) {
    const SilentCase& c = GetParam();
    if (c.needsOwnNetwork && !cli_testing::InOwnNetwork()) {
        GTEST_SKIP() << "needs a network namespace of its own (root)";
    }
    Installation installation;
    test_support::UdpReceiver receiver("127.0.0.1", 2050);
    LateListener neverListening;
    const std::string service =
        *c.host == '\0' ? "127.0.0.1:" + neverListening.Port() : std::string(c.host);
    const std::string failure = c.failure.starts_with("{service}")
                                    ? service + c.failure.substr(std::string("{service}").size())
                                    : c.failure;

    const Clock::time_point start = Clock::now();
    const Installation::Result result = installation.Run(
        {"--wait", service, "--timeout", "2", "--mac", "001122334455", "--host", "127.0.0.1"});
    const Clock::duration took = Clock::now() - start;

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kWakeSent);
    EXPECT_EQ(result.err, "rousebeam-wake: " + failure + " within 2 s\n");
    // The wait lasts at least its 2 s timeout and ends far short of the system's own connect
    // timeout.
    EXPECT_GE(took, 2s);
    EXPECT_LT(took, 20s) << "the wait outlived its timeout by far";
}

// Only Refused runs without a network namespace of its own. An unknown name fails with "did not
// resolve", and the text names the host without its port.
INSTANTIATE_TEST_SUITE_P(
    Services, NoAnswerTest,
    ::testing::Values(SilentCase{"Refused", "", false, "{service} did not answer"},
                      SilentCase{"Dropped", "198.51.100.2:22", true, "{service} did not answer"},
                      SilentCase{"UnknownName", "no-such-host:22", true,
                                 "no-such-host did not resolve"}),
    [](const auto& info) { return std::string(info.param.name); });

// A wake that fails ends with status 1 and no line on standard output. The listener is ready, yet
// no connection may reach it, so nothing is waited for after a failed wake.
TEST(WaitAfterFailureTest, NoWaitWhenAWakeFailed) {
    Installation installation;
    LateListener listener;
    listener.Listen();
    // A list whose one section has a MAC of only four hex digits, which makes the wake fail.
    cli_testing::WriteBytes(installation.ListPath(), "[Short]\nMAC=0011\nSubnet=127.0.0.1\n");
    const Installation::Result result =
        installation.Run({"Short", "--wait", "127.0.0.1:" + listener.Port()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "rousebeam-wake: Short: Range check error.\n");
    EXPECT_FALSE(listener.WasConnected());
}

}  // namespace
}  // namespace rousebeam
