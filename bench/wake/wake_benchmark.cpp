// One whole wake to 127.0.0.1 next to the least any wake can cost: a bare socket, setsockopt,
// sendto and close of the same 117 bytes. After the two benchmarks, the two alternate in rounds
// of kSendsPerRound sends each; the goal is the median of the rounds' own ratios: decoding the
// MAC text, reading the host, building the datagram and the shutdown before the close (one
// more system call) cost at most a quarter of a bare send.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "wake/WakeDatagram.h"

namespace {

constexpr double kWakeGoal = 1.25;
constexpr int kRounds = 301;
constexpr int kSendsPerRound = 20;

void BareSocketSendClose() {
    static const rousebeam::WakeDatagram datagram =
        rousebeam::BuildWakeDatagram({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(rousebeam::kWakePort);
    destination.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    const int enabled = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &enabled, sizeof enabled);
    benchmark::DoNotOptimize(sendto(descriptor, datagram.data(), datagram.size(), 0,
                                    reinterpret_cast<sockaddr*>(&destination), sizeof destination));
    close(descriptor);
}

void Wake() {
    rousebeam::SendWakeDatagram("123456789ABC", "127.0.0.1");
}

void BM_BareSocketSendClose(benchmark::State& state) {
    for (auto _ : state) {
        BareSocketSendClose();
    }
}
BENCHMARK(BM_BareSocketSendClose);

void BM_SendWakeDatagram(benchmark::State& state) {
    for (auto _ : state) {
        Wake();
    }
}
BENCHMARK(BM_SendWakeDatagram);

template <typename Send>
double MicrosecondsOf(Send send) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kSendsPerRound; ++i) {
        send();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        const double bare = MicrosecondsOf(BareSocketSendClose);
        ratios.push_back(MicrosecondsOf(Wake) / bare);
    }
    std::sort(ratios.begin(), ratios.end());
    const double ratio = ratios[ratios.size() / 2];
    std::printf(
        "SendWakeDatagram against a bare send: ratio %.2f (median of %d rounds, quartiles %.2f "
        "and %.2f; goal <= %.2f)\n",
        ratio, kRounds, ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4], kWakeGoal);
    return ratio <= kWakeGoal ? 0 : 1;
}
