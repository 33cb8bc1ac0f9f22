#!/usr/bin/env bash
# Start-up time (exec to window mapped) and idle resident memory of the real binary,
# next to a bare Qt 6 window of the same size built in the same tree, under Xvfb.
# A second reference, the same kinds of controls without our code, shows which part of
# the difference is Qt's own cost of a window with text fields.
#   bench/ui/startup.sh BUILD_DIR [RUNS]
# Goals: both within 1.2 times the bare window's. Exits 1 when a goal is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-41}
program=$build/rousebeam
reference=$build/bench/reference_bare_window
widgets=$build/bench/reference_plain_widgets
timer=$build/bench/map_timer
# shellcheck source=bench/ui/startup_common.bash
source "$(dirname "$0")/startup_common.bash"
startup_bench_prepare "$0" "$build" "$runs" "$program" "$reference" "$widgets" "$timer"

time_interleaved "$timer" "$runs" "$program" "$work/program" "$reference" "$work/reference" \
    "$widgets" "$work/widgets"

read -r program_ms reference_ms widgets_ms program_kib reference_kib widgets_kib < <(echo \
    "$(median "$work/program" 1) $(median "$work/reference" 1) $(median "$work/widgets" 1)" \
    "$(median "$work/program" 2) $(median "$work/reference" 2) $(median "$work/widgets" 2)")

awk -v runs="$runs" -v pms="$program_ms" -v rms="$reference_ms" -v wms="$widgets_ms" \
    -v pk="$program_kib" -v rk="$reference_kib" -v wk="$widgets_kib" 'BEGIN {
    printf "ui start-up, median of %d runs under Xvfb\n", runs
    printf "  exec to window mapped: rousebeam %.1f ms, bare Qt window %.1f ms, ratio %.2f (goal <= 1.20)\n", pms, rms, pms / rms
    printf "  idle resident memory:  rousebeam %d KiB, bare Qt window %d KiB, ratio %.2f (goal <= 1.20)\n", pk, rk, pk / rk
    printf "  same controls without our code: %.1f ms, %d KiB; rousebeam against it: ratio %.2f and %.2f\n", wms, wk, pms / wms, pk / wk
    exit (pms / rms > 1.2 || pk / rk > 1.2) ? 1 : 0
}'
