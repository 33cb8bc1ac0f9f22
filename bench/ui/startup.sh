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
for file in "$program" "$reference" "$timer"; do
    [[ -x $file ]] || { echo "missing $file (build with benchmarks on)" >&2; exit 1; }
done

if [[ -z ${STARTUP_BENCH_INSIDE_XVFB:-} ]]; then
    STARTUP_BENCH_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$build" "$runs"
fi

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work  # keeps Qt quiet about a missing runtime folder
trap 'rm -rf "$work"' EXIT
"$timer" "$program" >/dev/null  # warm the page cache for both
"$timer" "$reference" >/dev/null
for ((run = 0; run < runs; run++)); do  # interleaved, so drift hits both alike
    "$timer" "$program" >>"$work/program"
    "$timer" "$reference" >>"$work/reference"
done

median() {  # file column
    cut -d' ' -f"$2" "$1" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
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
