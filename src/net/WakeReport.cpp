#include "net/WakeReport.h"

namespace rousebeam::net {

WakeReport ReportWake(NetworkState& state, const InetAddress& address, unsigned interfaceIndex) {
    return {Describe(state, address, interfaceIndex), {}};
}

Delivery WatchDelivery(NetworkState& state, const Destination& where,
                       const std::function<void()>& send, Clock::time_point deadline,
                       std::stop_token stop) {
    (void)state, (void)deadline, (void)stop;
    send();
    Delivery delivery;
    delivery.nextHop = where.gateway.value_or(where.address);
    delivery.interfaceName = where.interfaceName;
    return delivery;
}

}  // namespace rousebeam::net
