#!/usr/bin/env bash
# Start-up time (exec to window mapped) and idle resident memory of the real binary,
# next to a bare Qt 6 window of the same size built in the same tree, under Xvfb.
#   bench/ui/startup.sh BUILD_DIR [RUNS]
# Goals: both within 1.2 times the bare window's. Exits 1 when a goal is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-41}
program=$build/rousebeam
reference=$build/bench/reference_bare_window
timer=$build/bench/map_timer
# shellcheck source=bench/ui/startup_common.bash
source "$(dirname "$0")/startup_common.bash"
startup_bench_prepare "$0" "$build" "$runs" "$program" "$reference" "$timer"

"$timer" "$program" >/dev/null  # warm the page cache for both
"$timer" "$reference" >/dev/null
for ((run = 0; run < runs; run++)); do  # interleaved, so drift hits both alike
    "$timer" "$program" >>"$work/program"
    "$timer" "$reference" >>"$work/reference"
done

read -r program_ms reference_ms program_kib reference_kib < <(echo \
    "$(median "$work/program" 1) $(median "$work/reference" 1)" \
    "$(median "$work/program" 2) $(median "$work/reference" 2)")

awk -v runs="$runs" -v pms="$program_ms" -v rms="$reference_ms" \
    -v pk="$program_kib" -v rk="$reference_kib" 'BEGIN {
    printf "ui start-up, median of %d runs under Xvfb\n", runs
    printf "  exec to window mapped: rousebeam %.1f ms, bare Qt window %.1f ms, ratio %.2f (goal <= 1.20)\n", pms, rms, pms / rms
    printf "  idle resident memory:  rousebeam %d KiB, bare Qt window %d KiB, ratio %.2f (goal <= 1.20)\n", pk, rk, pk / rk
    exit (pms / rms > 1.2 || pk / rk > 1.2) ? 1 : 0
}'
