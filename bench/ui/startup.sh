#!/usr/bin/env bash
# Start-up time (exec to window mapped) and idle resident memory of the real binary, next
# to a window with the same controls and no program logic built in the same tree, under
# Xvfb. What is left between the two is ours: the application frame, the window's layout,
# reading the machine list.
#   bench/ui/startup.sh BUILD_DIR [RUNS]
# Goals: both within 1.1 times the reference's. Exits 1 when a goal is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-41}
program=$build/rousebeam
reference=$build/bench/reference_plain_widgets
timer=$build/bench/map_timer
# shellcheck source=bench/ui/startup_common.bash
source "$(dirname "$0")/startup_common.bash"
startup_bench_prepare "$0" "$build" "$runs" "$program" "$reference" "$timer"

# The list lives beside the executable: a copy in the scratch folder starts with none, as
# a new user's does, and leaves the build tree alone.
cp "$program" "$work/rousebeam"
time_interleaved "$timer" "$runs" "$work/rousebeam" "$work/program" \
    "$reference" "$work/reference"
[[ ! -e $work/rousebeam.ini ]] || { echo "start-up created a list" >&2; exit 1; }

# The time goal is held by the median of each round's own ratio: the two runs of a round
# follow each other, so a build on a shared machine slows both alike.
paste -d' ' "$work/program" "$work/reference" | awk '{print $1 / $3}' >"$work/ratios"

awk -v runs="$runs" -v pms="$(median "$work/program" 1)" -v rms="$(median "$work/reference" 1)" \
    -v ratio="$(median "$work/ratios" 1)" \
    -v pk="$(median "$work/program" 2)" -v rk="$(median "$work/reference" 2)" 'BEGIN {
    printf "ui start-up, median of %d interleaved runs under Xvfb, against the same controls without program logic\n", runs
    printf "  exec to window mapped: rousebeam %.1f ms, reference %.1f ms, ratio %.2f (median of the rounds; goal <= 1.10)\n", pms, rms, ratio
    printf "  idle resident memory:  rousebeam %d KiB, reference %d KiB, ratio %.2f (goal <= 1.10)\n", pk, rk, pk / rk
    exit (ratio > 1.1 || pk / rk > 1.1) ? 1 : 0
}'
