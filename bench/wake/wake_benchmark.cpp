// One whole wake to 127.0.0.1 next to the least any wake can cost: a bare
// socket, setsockopt, sendto and close of the same 117 bytes.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "wake/WakeDatagram.h"

namespace {

void BM_BareSocketSendClose(benchmark::State& state) {
    const rousebeam::WakeDatagram datagram =
        rousebeam::BuildWakeDatagram({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(rousebeam::kWakePort);
    destination.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (auto _ : state) {
        const int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
        const int enabled = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &enabled, sizeof enabled);
        benchmark::DoNotOptimize(sendto(descriptor, datagram.data(), datagram.size(), 0,
                                        reinterpret_cast<sockaddr*>(&destination),
                                        sizeof destination));
        close(descriptor);
    }
}
BENCHMARK(BM_BareSocketSendClose);

void BM_SendWakeDatagram(benchmark::State& state) {
    for (auto _ : state) {
        rousebeam::SendWakeDatagram("123456789ABC", "127.0.0.1");
    }
}
BENCHMARK(BM_SendWakeDatagram);

}  // namespace

BENCHMARK_MAIN();
