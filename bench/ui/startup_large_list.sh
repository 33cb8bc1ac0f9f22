#!/usr/bin/env bash
# Start-up time (exec to window mapped) and idle resident memory of the real binary with 10,000
# and with 100,000 saved machines in its list, next to the same binary with no list, in the same
# run under Xvfb.
#   bench/ui/startup_large_list.sh BUILD_DIR [RUNS]
# Goals: 10,000 machines within 1.15 times the empty start, 100,000 within 2 times, and idle
# memory with 100,000 within 1.5 times the empty start's; each time held by the median of the
# rounds' own ratios. Exits 1 when one is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-41}
program=$build/rousebeam
timer=$build/bench/map_timer
# shellcheck source=bench/ui/startup_common.bash
source "$(dirname "$0")/startup_common.bash"
startup_bench_prepare "$0" "$build" "$runs" "$program" "$timer"

# The list lives beside the executable: one copy of the program per list.
program_with_list "$work/empty" "$program" 0
for machines in 10000 100000; do
    program_with_list "$work/$machines" "$program" "$machines"
done

time_interleaved "$timer" "$runs" "$work/10000/rousebeam" "$work/10000.times" \
    "$work/100000/rousebeam" "$work/100000.times" "$work/empty/rousebeam" "$work/empty.times"
[[ ! -e $work/empty/rousebeam.ini ]] || { echo "start-up created a list" >&2; exit 1; }

# Each round's runs follow each other, so a build on a shared machine slows them alike.
round_ratios() {  # times-file column
    paste -d' ' "$1" "$work/empty.times" | awk -v c="$2" '{print $c / $(c + 2)}' >"$1.ratios.$2"
    median "$1.ratios.$2" 1
}

awk -v runs="$runs" -v empty="$(median "$work/empty.times" 1)" \
    -v tms="$(median "$work/10000.times" 1)" -v hms="$(median "$work/100000.times" 1)" \
    -v tratio="$(round_ratios "$work/10000.times" 1)" \
    -v hratio="$(round_ratios "$work/100000.times" 1)" \
    -v tbytes="$(stat -c %s "$work/10000/rousebeam.ini")" \
    -v hbytes="$(stat -c %s "$work/100000/rousebeam.ini")" \
    -v ek="$(median "$work/empty.times" 2)" -v tk="$(median "$work/10000.times" 2)" \
    -v hk="$(median "$work/100000.times" 2)" \
    -v kratio="$(round_ratios "$work/100000.times" 2)" 'BEGIN {
    printf "ui start-up with a large machine list, median of %d interleaved runs under Xvfb\n", runs
    printf "  exec to window mapped: no list %.1f ms\n", empty
    printf "    10,000 machines (%d bytes):  %.1f ms, ratio %.2f (median of the rounds; goal <= 1.15)\n", tbytes, tms, tratio
    printf "    100,000 machines (%d bytes): %.1f ms, ratio %.2f (median of the rounds; goal <= 2.00)\n", hbytes, hms, hratio
    printf "  idle resident memory: no list %d KiB, 10,000 machines %d KiB, 100,000 machines %d KiB, ratio %.2f (goal <= 1.50)\n", ek, tk, hk, kratio
    exit (tratio > 1.15 || hratio > 2.0 || kratio > 1.5) ? 1 : 0
}'
