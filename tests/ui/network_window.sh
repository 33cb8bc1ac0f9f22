#!/usr/bin/env bash
# The window's look at the network, offscreen, inside network and mount namespaces made here: a
# bridge with hosts of fixed MACs in namespaces of their own, one whose link is down until the
# test wakes it, and a network behind a router. Nothing leaves the namespaces, and the system
# resolver is never asked. Needs root for the namespaces; skips without.
#   network_window.sh TEST_PROGRAM [TEST FUNCTIONS...]
set -euo pipefail

program=$1
shift
skip=77
if [[ ${ROUSEBEAM_NET_TEST_INSIDE:-} != 1 ]]; then
    if ! unshare -n -m --propagation private true 2>/dev/null; then
        echo "SKIP: cannot create network and mount namespaces (needs root)"
        exit $skip
    fi
    exec unshare -n -m --propagation private env ROUSEBEAM_NET_TEST_INSIDE=1 "$0" "$program" "$@"
fi

# shellcheck source=tests/support/host_namespaces.bash
source "$(dirname "$0")/../support/host_namespaces.bash"
work=$(mktemp -d)
hosts=()
cleanup() {
    ((${#hosts[@]} == 0)) || kill "${hosts[@]}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The resolver reads only a hosts file, which names alpha for the scan's reverse names.
use_hosts_file "$work" '127.0.0.1 localhost' '192.0.2.11 alpha.test'

ip link set lo up
ip link add rbw-br address 02:00:00:00:00:01 type bridge
ip addr add 192.0.2.1/24 dev rbw-br
ip link set rbw-br up
echo 500 >/proc/sys/net/ipv4/neigh/rbw-br/base_reachable_time_ms
echo 1 >/proc/sys/net/ipv4/neigh/rbw-br/delay_first_probe_time
# Addresses nobody holds fail sooner, so that "asleep" comes within a few seconds.
echo 250 >/proc/sys/net/ipv4/neigh/rbw-br/retrans_time_ms

add_host alpha 02:00:00:00:00:11 "ip addr add 192.0.2.11/24 dev eth0; ip link set eth0 up"
add_host late 02:00:00:00:00:13 "ip addr add 192.0.2.13/24 dev eth0; ip link set eth0 up"
add_host router 02:00:00:00:00:fe "ip addr add 192.0.2.254/24 dev eth0; ip link set eth0 up;
    echo 1 >/proc/sys/net/ipv4/ip_forward"
ip link set valpha master rbw-br up
ip link set vrouter master rbw-br up
# late's port stays down: asleep until the test brings it up (vlate).
ip link set vlate master rbw-br
add_host gamma 02:00:00:00:00:05 "ip addr add 198.51.100.5/24 dev eth0; ip link set eth0 up;
    ip route add default via 198.51.100.254"
# shellcheck disable=SC2154 # set by add_host
ip link set vgamma netns "$router_pid"
nsenter -t "$router_pid" -n sh -c "ip addr add 198.51.100.254/24 dev vgamma; ip link set vgamma up"
ip route add default via 192.0.2.254

cat >"$work/rousebeam.ini" <<'LIST'
[Alpha]
MAC=02-00-00-00-00-11
Subnet=192.0.2.255
[Sleeper]
MAC=02-00-00-00-00-99
Subnet=192.0.2.255
[Gamma]
MAC=02-00-00-00-00-05
Subnet=198.51.100.5
[Late]
MAC=02:00:00:00:00:13
Subnet=192.0.2.255
[Far]
MAC=02-00-00-00-00-05
Subnet=198.51.100.255
LIST

ROUSEBEAM_TEST_LIST=$work/rousebeam.ini ROUSEBEAM_TEST_LATE_PORT=vlate "$program" "$@"
