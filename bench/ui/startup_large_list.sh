#!/usr/bin/env bash
# Start-up time (exec to window mapped) of the real binary with 10,000 saved machines in its
# list, next to the same binary with no list, in the same run under Xvfb.
#   bench/ui/startup_large_list.sh BUILD_DIR [RUNS]
# Goal: the large list within 1.5 times the empty start. Exits 1 when it is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-41}
machines=10000
program=$build/rousebeam
timer=$build/bench/map_timer
# shellcheck source=bench/ui/startup_common.bash
source "$(dirname "$0")/startup_common.bash"
startup_bench_prepare "$0" "$build" "$runs" "$program" "$timer"

# The list lives beside the executable: one copy of the program per list.
mkdir "$work/empty" "$work/large"
cp "$program" "$work/empty/rousebeam"
cp "$program" "$work/large/rousebeam"
awk -v n="$machines" 'BEGIN {
    for (i = 1; i <= n; i++)
        printf "[Machine %05d]\nMAC=00-1A-2B-%02X-%02X-%02X\nSubnet=192.168.%d.255\n",
               i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, i % 250
}' >"$work/large/rousebeam.ini"

time_interleaved "$timer" "$runs" "$work/large/rousebeam" "$work/large.times" \
    "$work/empty/rousebeam" "$work/empty.times"
[[ ! -e $work/empty/rousebeam.ini ]] || { echo "start-up created a list" >&2; exit 1; }

awk -v runs="$runs" -v n="$machines" -v bytes="$(stat -c %s "$work/large/rousebeam.ini")" \
    -v lms="$(median "$work/large.times" 1)" -v ems="$(median "$work/empty.times" 1)" \
    -v lk="$(median "$work/large.times" 2)" -v ek="$(median "$work/empty.times" 2)" 'BEGIN {
    printf "ui start-up with a large machine list, median of %d interleaved runs under Xvfb\n", runs
    printf "  exec to window mapped: %d machines (%d bytes) %.1f ms, no list %.1f ms, ratio %.2f (goal <= 1.50)\n", n, bytes, lms, ems, lms / ems
    printf "  idle resident memory:  %d machines %d KiB, no list %d KiB\n", n, lk, ek
    exit (lms / ems > 1.5) ? 1 : 0
}'
