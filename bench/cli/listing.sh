#!/usr/bin/env bash
# Whole-process time of `rousebeam-wake --list` of 100,000 machines, in each format, against
# two floors: a minimal C program that only reads the list in 64 KiB pieces
# (reference_read_send.c without an address), and a minimal C lister that also splits the lines
# and writes each section's name, MAC and subnet a row (reference_list.c). Each round runs every
# one once; each figure is the median of the rounds' own ratios. Then the peak resident memory
# of each format with 1,000,000 machines against 10: the rows go out in large writes as they are
# read, and what stays with the list is the repeat check's 4 to 8 bytes a machine, not the rows.
#   bench/cli/listing.sh BUILD_DIR [RUNS]
# Goals: at most 3 times the C lister's time; with 1,000,000 machines (61 MB) at most 16 MiB
# more memory than with 10. Exits 1 when one is missed. The ratio to the bare reader is shown
# beside it: three times the reader is not within reach of any listing, since the C lister,
# which keeps none of the list's rules (quotes, comments, repeats, encodings, escapes), already
# takes two to two and a half times the reader (its lines and rows cost more than the read).
set -euo pipefail
build=$(realpath "$1")
runs=${2:-21}
# shellcheck source=bench/support.bash
source "$(dirname "$0")/../support.bash"
bench_programs "$build"
lister=$build/bench/reference_list
[[ -x $lister ]] || { echo "missing $lister (build with benchmarks on)" >&2; exit 1; }
bench_work

export HOME=$work/home
unset XDG_DATA_HOME
make_list() {  # folder machines
    mkdir "$1"
    cp "$program" "$1/rousebeam-wake"
    awk -v n="$2" 'BEGIN {
        for (i = 1; i <= n; i++)
            printf "[Machine %07d]\nMAC=00-1A-2B-%02X-%02X-%02X\nSubnet=10.%d.%d.255\n",
                   i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, int(i / 256) % 256,
                   i % 256
    }' >"$1/rousebeam.ini"
}
make_list "$work/small" 10
make_list "$work/large" 100000
make_list "$work/huge" 1000000

formats=(tsv csv json)
entries=("read|$reader|$work/large/rousebeam.ini" "lister|$lister|$work/large/rousebeam.ini")
for format in "${formats[@]}"; do
    entries+=("$format|$work/large/rousebeam-wake|--list|--format|$format")
done
time_rounds "$timer" "$runs" "${entries[@]}"
memory=()
for format in "${formats[@]}"; do
    memory+=("small-$format|$work/small/rousebeam-wake|--list|--format|$format"
             "huge-$format|$work/huge/rousebeam-wake|--list|--format|$format")
done
time_rounds "$timer" 3 "${memory[@]}"

status=0
printf -- '--list of 100,000 machines (%d bytes), %d rounds; the C reader: %.0f us, the C lister: %.0f us (%.2f times the reader)\n' \
    "$(stat -c %s "$work/large/rousebeam.ini")" "$runs" "$(median "$work/read.times")" \
    "$(median "$work/lister.times")" "$(ratio_median "$work/lister.times" "$work/read.times")"
for format in "${formats[@]}"; do
    round_ratios "$work/$format.times" "$work/lister.times" | awk '{print $1 * 100}' \
        >"$work/$format.percent"
    ratio=$(awk -v r="$(median "$work/$format.percent")" 'BEGIN {print r / 100}')
    grown=$(($(median "$work/huge-$format.times" 2) - $(median "$work/small-$format.times" 2)))
    printf '  %-4s %7.0f us, ratio to the lister %.2f (goal <= 3.00; spread %s %%), to the reader %.2f; 1,000,000 machines: %d KiB more than 10 (goal <= 16384)\n' \
        "$format" "$(median "$work/$format.times")" "$ratio" "$(spread "$work/$format.percent")" \
        "$(ratio_median "$work/$format.times" "$work/read.times")" "$grown"
    if awk -v r="$ratio" 'BEGIN {exit !(r > 3)}' || ((grown > 16384)); then
        echo "  MISSED"
        status=1
    fi
done
exit "$status"
