#!/usr/bin/env bash
# Whole-process time of `rousebeam-wake --list` of 100,000 machines, in each format, against
# the floor of any listing: a minimal C program that reads the same list whole in 64 KiB pieces
# (reference_read_send.c without an address); each round runs every one once, and each goal is
# the median of the rounds' own ratios. Then the peak resident memory of each format with
# 1,000,000 machines against 10: the rows go out in large writes as they are read, and what
# stays with the list is the repeat check's 4 bytes a machine, not the rows.
#   bench/cli/listing.sh BUILD_DIR [RUNS]
# Goals: at most 8 times the reader's time; with 1,000,000 machines (61 MB) at most 16 MiB more
# memory than with 10. Exits 1 when one is missed. Three times the reader is out of reach of
# this reader: the list is read twice (its headers first, for the repeat check), and each of
# the three lines of a machine is parsed, its texts checked for UTF-8 and escaped, which costs
# several times the bare read of its bytes (a profile: the scanner a third of the time, the
# escapes and UTF-8 checks a fifth, the first read a fifth).
set -euo pipefail
build=$(realpath "$1")
runs=${2:-21}
# shellcheck source=bench/support.bash
source "$(dirname "$0")/../support.bash"
bench_programs "$build"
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
entries=("read|$reader|$work/large/rousebeam.ini")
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
printf -- '--list of 100,000 machines (%d bytes), %d rounds; the C reader: %.0f us\n' \
    "$(stat -c %s "$work/large/rousebeam.ini")" "$runs" "$(median "$work/read.times")"
for format in "${formats[@]}"; do
    round_ratios "$work/$format.times" "$work/read.times" >"$work/$format.ratios"
    ratio=$(median "$work/$format.ratios")
    grown=$(($(median "$work/huge-$format.times" 2) - $(median "$work/small-$format.times" 2)))
    printf '  %-4s %7.0f us, ratio %.2f (goal <= 8.00; spread %s); 1,000,000 machines: %d KiB more than 10 (goal <= 16384)\n' \
        "$format" "$(median "$work/$format.times")" "$ratio" \
        "$(awk '{print $1 * 100}' "$work/$format.ratios" >"$work/$format.percent" &&
           spread "$work/$format.percent") %" "$grown"
    if awk -v r="$ratio" 'BEGIN {exit !(r > 8)}' || ((grown > 16384)); then
        echo "  MISSED"
        status=1
    fi
done
exit "$status"
