#include "net/MachineStatus.h"

namespace rousebeam::net {

std::vector<MachineStatus> CheckStatus(NetworkState& state,
                                       const std::vector<MachineToCheck>& machines,
                                       Clock::time_point deadline, std::stop_token stop,
                                       const StatusSettings& settings) {
    (void)state, (void)deadline, (void)stop, (void)settings;
    std::vector<MachineStatus> statuses;
    for (const MachineToCheck& machine : machines) {
        MachineStatus status;
        status.name = machine.name;
        statuses.push_back(std::move(status));
    }
    return statuses;
}

}  // namespace rousebeam::net
