// --interface: in the test's own network namespace, two veth pairs; a wake to 255.255.255.255
// leaves by the chosen interface only, seen at the far end of each pair.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Installation.h"
#include "TableRows.h"
#include "common/FileDescriptor.h"

namespace rousebeam {
namespace {

using cli_testing::Installation;

// The destination port that each run is given with --port and that WakePayloads filters on.
constexpr std::uint16_t kPort = 9;

// The UDP payloads to kPort that arrive at one interface, caught below the IP layer so that
// nothing but the wire decides what is seen.
class InterfaceCapture {
public:
    // With SOCK_DGRAM the link-layer header is removed, so each packet read starts at the IPv4
    // header. ETH_P_IP limits the socket to IPv4, and the bind to the interface's index limits it
    // to that one interface. Opening a packet socket needs CAP_NET_RAW.
    explicit InterfaceCapture(const char* interfaceName)
        : socket_(::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_IP))) {
        sockaddr_ll local{};
        local.sll_family = AF_PACKET;
        local.sll_protocol = htons(ETH_P_IP);
        local.sll_ifindex = static_cast<int>(::if_nametoindex(interfaceName));
        if (!socket_.IsOpen() ||
            ::bind(socket_.Get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ADD_FAILURE() << "cannot capture on " << interfaceName;
        }
    }

    // Reads until 200 ms pass with nothing new, so a capture must exist before the run whose
    // packets it should see. A read shorter than an IP header ends the reading, and packets that
    // are not UDP or are too short for a UDP header are skipped.
    std::vector<std::string> WakePayloads() {
        std::vector<std::string> payloads;
        unsigned char packet[2048];
        pollfd watched{socket_.Get(), POLLIN, 0};
        while (::poll(&watched, 1, 200) == 1) {
            const ssize_t size = ::recv(socket_.Get(), packet, sizeof packet, 0);
            if (size < static_cast<ssize_t>(sizeof(iphdr))) {
                break;
            }
            const auto* ip = reinterpret_cast<const iphdr*>(packet);
            // ihl counts 32-bit words: the usual 5 gives a 20-byte header, and the UDP header
            // starts right after it.
            const std::size_t headerSize = ip->ihl * 4u;
            if (ip->protocol != IPPROTO_UDP ||
                static_cast<std::size_t>(size) < headerSize + sizeof(udphdr)) {
                continue;
            }
            const auto* udp = reinterpret_cast<const udphdr*>(packet + headerSize);
            // The port is in network byte order, hence ntohs. The payload is everything after the
            // 8-byte UDP header.
            if (ntohs(udp->dest) == kPort) {
                payloads.emplace_back(
                    reinterpret_cast<const char*>(packet) + headerSize + sizeof(udphdr),
                    static_cast<std::size_t>(size) - headerSize - sizeof(udphdr));
            }
        }
        return payloads;
    }

private:
    FileDescriptor socket_;
};

// The exact bytes a run for MAC 00:11:22:33:44:55, the MAC in the fixture's list, is expected to
// send: fixed leading bytes, six 0xFF bytes, sixteen copies of the MAC, then six fixed trailing
// bytes. That makes 1 + 6 + 2 + 6 + 96 + 6 = 117 bytes in all.
std::string ExpectedPayload() {
    const std::string mac("\x00\x11\x22\x33\x44\x55", 6);
    std::string payload =
        std::string(1, '\0') + mac + std::string("\x00\x74", 2) + std::string(6, '\xFF');
    for (int copy = 0; copy < 16; ++copy) {
        payload += mac;
    }
    return payload + std::string("\x40\x00\x90\x90\x40\x00", 6);
}

class InterfaceTest : public ::testing::Test {
protected:
    // Runs once for the suite, and only in the test's own namespace. ready_ is true only if every
    // ip command succeeded. Only the near ends of the pairs carry addresses, and rbwdown is
    // created but never set up, so it stays down.
    static void SetUpTestSuite() {
        if (!cli_testing::InOwnNetwork()) {
            return;
        }
        ready_ =
            std::system(
                "ip link add rbwa0 type veth peer name rbwa1 &&"
                " ip link add rbwb0 type veth peer name rbwb1 &&"
                " ip addr add 192.0.2.1/24 dev rbwa0 && ip addr add 203.0.113.1/24 dev rbwb0 &&"
                " ip link set rbwa0 up && ip link set rbwa1 up &&"
                " ip link set rbwb0 up && ip link set rbwb1 up &&"
                " ip link add rbwdown type veth peer name rbwdown1") == 0;
    }
    // Deleting one end of a veth pair deletes its peer as well. Errors are discarded because a
    // link may never have been made.
    static void TearDownTestSuite() {
        if (cli_testing::InOwnNetwork()) {
            [[maybe_unused]] int ignored = std::system(
                "ip link del rbwa0 2>/dev/null; ip link del rbwb0 2>/dev/null;"
                " ip link del rbwdown 2>/dev/null");
        }
    }
    void SetUp() override {
        if (!cli_testing::InOwnNetwork()) {
            GTEST_SKIP() << "needs a network namespace of its own (root)";
        }
        ASSERT_TRUE(ready_) << "cannot make the veth pairs";
        cli_testing::WriteBytes(installation_.ListPath(),
                                "[Lab]\nMAC=00-11-22-33-44-55\nSubnet=255.255.255.255\n");
    }

    Installation installation_;
    static inline bool ready_ = false;
};

TEST_F(InterfaceTest, LeavesByTheChosenInterfaceOnly) {
    struct Row {
        const char* chosen;
        std::vector<std::string> atA;
        std::vector<std::string> atB;
    };
    // For each chosen interface, these are the payloads expected at the far end of each pair: one
    // wake on the chosen side and none on the other.
    const Row rows[] = {{"rbwa0", {ExpectedPayload()}, {}}, {"rbwb0", {}, {ExpectedPayload()}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chosen);
        // Each row opens new captures before its run, so a row sees only its own run's datagrams.
        InterfaceCapture farEndOfA("rbwa1");
        InterfaceCapture farEndOfB("rbwb1");
        const Installation::Result result =
            installation_.Run({"--interface", row.chosen, "--port", "9", "Lab"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out,
                  "Lab: wake datagram for 00:11:22:33:44:55 sent to 255.255.255.255 "
                  "port 9 on " +
                      std::string(row.chosen) + "\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(farEndOfA.WakePayloads(), row.atA);
        EXPECT_EQ(farEndOfB.WakePayloads(), row.atB);
    }
}

// A down interface may come up by itself: a failure of the run, not of the command line.
TEST_F(InterfaceTest, ADownInterfaceFailsTheRun) {
    InterfaceCapture farEndOfA("rbwa1");
    const Installation::Result result =
        installation_.Run({"--interface", "rbwdown", "--port", "9", "Lab"});
    // The run fails with 1 and a message on standard error, and nothing leaves by rbwa0 either.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "rousebeam-wake: --interface: the network interface 'rbwdown' is down\n");
    EXPECT_EQ(farEndOfA.WakePayloads(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rousebeam
