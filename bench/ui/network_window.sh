#!/usr/bin/env bash
# The window's look at the network, timed on the real binary under Xvfb inside network and
# mount namespaces made here: a bridge 192.0.2.0/24 with one host that answers (alpha), whose
# other addresses nobody holds. Nothing leaves the namespaces; the resolver reads a hosts file.
#   bench/ui/network_window.sh BUILD_DIR [OLD_BUILD_DIR [RUNS]]
# OLD_BUILD_DIR holds the program as it was before the window looked at the network (the
# rousebeam target of the commit before, built the same way); without one (as `scripts/dev
# bench` runs it) the start-up comparison is left out, and bench/ui/startup.sh holds start-up.
# - exec to window mapped with 10 and with 100,000 machines, this build and the old one
#   alternated (A, B, A, B); goal: the median of the rounds' ratios at most 1.05 for each list.
# - a keystroke in the identifier, 100,000 machines, drawn while "Find machines" scans the /24,
#   against the same steps without the scan, alternated; goal: the median of the rounds' ratios
#   of their medians at most 1.2.
# - the status line of an up machine, from choosing it to "… is awake" (offscreen); goal: the
#   median at most 100 ms.
# Exits 1 when a goal is missed. Needs root for the namespaces.
set -euo pipefail
build=$(realpath "$1")
old=${2:+$(realpath "$2")}
runs=${3:-15}
here=$(cd "$(dirname "$0")" && pwd)
for file in "$build/rousebeam" ${old:+"$old/rousebeam"} "$build/bench/map_timer" \
    "$build/bench/input_timer" "$build/bench/status_timer"; do
    [[ -x $file ]] || { echo "missing $file" >&2; exit 1; }
done
if [[ -z ${NETWORK_BENCH_INSIDE:-} ]]; then
    unshare -n -m --propagation private true 2>/dev/null || {
        echo "needs root for network and mount namespaces" >&2
        exit 1
    }
    exec unshare -n -m --propagation private env NETWORK_BENCH_INSIDE=1 STARTUP_BENCH_ISOLATED=1 \
        "$0" "$build" "$old" "$runs"
fi
# A screen with room for "Find machines" beside the window, which it then does not cover.
if [[ -z ${STARTUP_BENCH_INSIDE_XVFB:-} ]]; then
    STARTUP_BENCH_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
        "$0" "$build" "$old" "$runs"
fi
# shellcheck source=bench/ui/startup_common.bash
source "$here/startup_common.bash"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
hosts=()
trap '((${#hosts[@]} == 0)) || kill "${hosts[@]}" 2>/dev/null; rm -rf "$work"' EXIT

printf 'hosts: files\n' >"$work/nsswitch.conf"
printf '%s\n' '127.0.0.1 localhost' '192.0.2.11 alpha.test' >"$work/hosts"
mount --bind "$work/nsswitch.conf" /etc/nsswitch.conf
mount --bind "$work/hosts" /etc/hosts
ip link set lo up
ip link add rbb-br type bridge
ip addr add 192.0.2.1/24 dev rbb-br
ip link set rbb-br up
unshare -n sleep 3600 &
hosts+=("$!")
until [[ $(readlink "/proc/${hosts[0]}/ns/net") != "$(readlink /proc/self/ns/net)" ]]; do
    sleep 0.01
done
ip link add valpha type veth peer name palpha
ip link set palpha netns "${hosts[0]}"
nsenter -t "${hosts[0]}" -n sh -c "ip link set lo up; ip link set palpha name eth0 \
    address 02:00:00:00:00:11; ip addr add 192.0.2.11/24 dev eth0; ip link set eth0 up"
ip link set valpha master rbb-br up
printf '[Alpha]\nMAC=02-00-00-00-00-11\nSubnet=192.0.2.255\n[Sleeper]\nMAC=02-00-00-00-00-99\nSubnet=192.0.2.255\n' \
    >"$work/status.ini"

# Start-up, old and new side by side.
for machines in 10 100000; do
    program_with_list "$work/new$machines" "$build/rousebeam" "$machines"
    [[ -z $old ]] || program_with_list "$work/old$machines" "$old/rousebeam" "$machines"
done
# Each round both orders in turn (new first, then old first): a start right after another of a
# large list finds its freed pages, which would favour whichever always came second.
start_up_rounds() {
    for program in new10 old10 new100000 old100000; do  # the page cache warm for all
        "$build/bench/map_timer" "$work/$program/rousebeam" >/dev/null
    done
    for ((run = 0; run < runs; run++)); do
        for machines in 10 100000; do
            order=(new old)
            ((run % 2 == 0)) || order=(old new)
            for which in "${order[@]}"; do
                "$build/bench/map_timer" "$work/$which$machines/rousebeam" \
                    >>"$work/$which$machines.times"
            done
        done
    done
}
round_ratio() {  # new-times old-times
    paste -d' ' "$1" "$2" | awk '{print $1 / $3}' >"$1.ratios"
    median "$1.ratios" 1
}
start_up=(-v old=0)
if [[ -n $old ]]; then
    start_up_rounds
    start_up=(-v old=1
        -v n10="$(median "$work/new10.times" 1)" -v o10="$(median "$work/old10.times" 1)"
        -v r10="$(round_ratio "$work/new10.times" "$work/old10.times")"
        -v nl="$(median "$work/new100000.times" 1)" -v ol="$(median "$work/old100000.times" 1)"
        -v rl="$(round_ratio "$work/new100000.times" "$work/old100000.times")")
fi

# A keystroke during a scan, and without one: each run a fresh program, alternated.
for ((run = 0; run < runs; run++)); do
    for mode in still scan; do
        "$build/bench/input_timer" "$work/new100000/rousebeam" 0 11 "$mode" \
            | awk '$1 == "keystroke" {print $2}' >"$work/keys.$mode.$run"
        median "$work/keys.$mode.$run" 1 >>"$work/keys.$mode"
    done
done
paste -d' ' "$work/keys.scan" "$work/keys.still" | awk '{print $1 / $2}' >"$work/keys.ratios"

QT_QPA_PLATFORM=offscreen "$build/bench/status_timer" "$work/status.ini" Alpha Sleeper "$runs" \
    | awk '$1 == "status" {print $2}' >"$work/status"

awk -v runs="$runs" "${start_up[@]}" \
    -v ks="$(median "$work/keys.scan" 1)" -v kn="$(median "$work/keys.still" 1)" \
    -v kr="$(median "$work/keys.ratios" 1)" \
    -v sm="$(median "$work/status" 1)" -v sx="$(sort -g "$work/status" | tail -1)" 'BEGIN {
    printf "the window and the network, %d rounds under Xvfb in a network namespace\n", runs
    if (old) {
        printf "  exec to window mapped, 10 machines: %.1f ms, before %.1f ms, ratio %.3f (median of the rounds; goal <= 1.05)\n", n10, o10, r10
        printf "  exec to window mapped, 100,000 machines: %.1f ms, before %.1f ms, ratio %.3f (goal <= 1.05)\n", nl, ol, rl
    } else {
        printf "  start-up against the build before: left out, no OLD_BUILD_DIR given\n"
    }
    printf "  keystroke drawn, 100,000 machines: %.2f ms during a /24 scan, %.2f ms without, ratio %.2f (goal <= 1.2)\n", ks, kn, kr
    printf "  status of an up machine after choosing it: median %.1f ms, slowest %.1f ms (goal: median <= 100)\n", sm, sx
    exit ((old && (r10 > 1.05 || rl > 1.05)) || kr > 1.2 || sm > 100) ? 1 : 0
}'
