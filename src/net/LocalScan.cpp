#include "net/LocalScan.h"

namespace rousebeam::net {

ScanResult ScanLocalNetworks(NetworkState& state, const std::vector<LocalNetwork>& networks,
                             Clock::time_point deadline, std::stop_token stop,
                             const ScanCallbacks& callbacks) {
    (void)state, (void)networks, (void)deadline, (void)stop, (void)callbacks;
    return {};
}

}  // namespace rousebeam::net
