#!/usr/bin/env bash
# How long the real binary takes, under Xvfb, to draw its answer to the user's keys with
# 100,000 saved machines: opening the identifier drop-down (Alt+Down), and a letter typed at the
# end of the identifier that no machine's name goes on with. Each run starts the program anew;
# the first drop-down of a run is what a user meets after start-up, so it is reported apart.
# The same with 10 machines is shown beside for comparison.
#   bench/ui/input_latency.sh BUILD_DIR [RUNS]
# Goals at 100,000 machines: the drop-down drawn within 50 ms (the median of first openings and
# the median of all openings), a keystroke drawn within 5 ms (median). Exits 1 when one is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-9}
program=$build/rousebeam
timer=$build/bench/input_timer
# shellcheck source=bench/ui/startup_common.bash
source "$(dirname "$0")/startup_common.bash"
startup_bench_prepare "$0" "$build" "$runs" "$program" "$timer"

# The list lives beside the executable: one copy of the program per list.
for machines in 10 100000; do
    program_with_list "$work/$machines" "$program" "$machines"
done

for ((run = 0; run < runs; run++)); do  # interleaved, so drift hits both alike
    for machines in 10 100000; do
        "$timer" "$work/$machines/rousebeam" 5 11 >"$work/run"
        awk '$1 == "dropdown" {print $2 >> (dir "/" n ".dropdown"); if (!first++) print $2 >> (dir "/" n ".first")}
             $1 == "keystroke" {print $2 >> (dir "/" n ".keystroke")}' \
            dir="$work" n="$machines" "$work/run"
    done
done

awk -v runs="$runs" \
    -v sf="$(median "$work/10.first" 1)" -v sd="$(median "$work/10.dropdown" 1)" \
    -v sk="$(median "$work/10.keystroke" 1)" \
    -v lf="$(median "$work/100000.first" 1)" -v ld="$(median "$work/100000.dropdown" 1)" \
    -v lk="$(median "$work/100000.keystroke" 1)" 'BEGIN {
    printf "ui input to drawing under Xvfb, %d runs of the program each, interleaved\n", runs
    printf "  drop-down, first of a run: 100,000 machines %.1f ms (goal <= 50), 10 machines %.1f ms\n", lf, sf
    printf "  drop-down, every opening:  100,000 machines %.1f ms (goal <= 50), 10 machines %.1f ms\n", ld, sd
    printf "  keystroke matching no machine: 100,000 machines %.2f ms (goal <= 5), 10 machines %.2f ms\n", lk, sk
    exit (lf > 50 || ld > 50 || lk > 5) ? 1 : 0
}'
