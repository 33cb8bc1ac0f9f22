#!/usr/bin/env bash
# How long rousebeam-wake takes to look at a network, each run in a fresh network namespace whose
# neighbour table is empty: a bridge 192.0.2.0/24 with 3 hosts up, each in a namespace of its own.
#   bench/net/network_commands.sh BUILD_DIR [RUNS]
# Goals (median of RUNS, default 5): --scan of the /24 within 3 s, --lookup of a host that is up
# within 0.2 s, --status --all of 50 saved machines on the /24 within 3.5 s (one sweep for all).
# Needs root for the namespaces; says so and exits 0 without. Exits 1 when a goal is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-5}
program=$build/rousebeam-wake
[[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
if ! unshare -n true 2>/dev/null; then
    echo "network commands: skipped, needs root for network namespaces"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/rousebeam-wake"
{
    for i in $(seq 1 50); do
        printf '[Machine %d]\nMAC=02-00-00-00-01-%02X\nSubnet=192.0.2.255\n' "$i" "$i"
    done
} >"$work/rousebeam.ini"

# Prints the milliseconds that the command took, in a fresh namespace with the hosts up.
# shellcheck disable=SC2016 # expanded by the inner shell
time_in_fresh_network() {
    unshare -n bash -c '
        set -e
        ip link set lo up
        ip link add rbb-br type bridge
        ip addr add 192.0.2.1/24 dev rbb-br
        ip link set rbb-br up
        pids=()
        for n in 1 2 3; do
            unshare -n sleep 60 &
            pids+=($!)
            until [[ $(readlink /proc/$!/ns/net) != "$(readlink /proc/self/ns/net)" ]]; do
                sleep 0.01
            done
            ip link add "rbb-v$n" type veth peer name "rbb-p$n"
            ip link set "rbb-p$n" netns $!
            ip link set "rbb-v$n" master rbb-br up
            nsenter -t $! -n sh -c "ip link set rbb-p$n address 02:00:00:00:01:0$n
                ip addr add 192.0.2.1$n/24 dev rbb-p$n; ip link set rbb-p$n up"
        done
        sleep 0.2
        started=$(date +%s%N)
        "$@" >/dev/null || [[ $? == 1 ]]
        echo $((($(date +%s%N) - started) / 1000000))
        kill "${pids[@]}"' bash "$@"
}

median() {  # milliseconds, one a line
    sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

status=0
measure() {  # name, goal in ms, command...
    local name=$1 goal=$2
    shift 2
    local times=()
    for _ in $(seq 1 "$runs"); do
        times+=("$(time_in_fresh_network "$@")")
    done
    local middle
    middle=$(printf '%s\n' "${times[@]}" | median)
    local verdict="ok"
    if ((middle > goal)); then
        verdict="MISSED"
        status=1
    fi
    printf '%-44s median %5d ms  (goal %d ms)  %s\n' "$name" "$middle" "$goal" "$verdict"
}

measure "--scan of a /24 with 3 hosts up" 3000 "$work/rousebeam-wake" --scan
measure "--lookup of a host that is up" 200 "$work/rousebeam-wake" --lookup 192.0.2.12
measure "--status --all of 50 machines on a /24" 3500 "$work/rousebeam-wake" --status --all
exit $status
