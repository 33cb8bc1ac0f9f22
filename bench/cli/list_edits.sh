#!/usr/bin/env bash
# Whole-process times of the commands that change the list, round by round; each goal is the
# median of the rounds' own ratios:
# - --import of 10,000 machines into a list of 10,000 takes at most 2 times one save of the
#   resulting list (--add of a machine as it stands, which rewrites the whole list): one
#   rewrite for the import, not 10,000;
# - --add of one machine into a list of 100,000 takes at most 1.5 times one durable rewrite
#   of that list by a minimal C program (reference_rewrite.c).
#   bench/cli/list_edits.sh BUILD_DIR [RUNS]
# Exits 1 when a goal is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-7}
program=$build/rousebeam-wake
reference=$build/bench/reference_rewrite
for needed in "$program" "$reference"; do
    [[ -x $needed ]] || { echo "missing $needed" >&2; exit 1; }
done

# shellcheck source=bench/support.bash
source "$(dirname "$0")/../support.bash"
bench_work
cp "$program" "$work/rousebeam-wake"
list=$work/rousebeam.ini
machines() {  # first last
    awk -v first="$1" -v last="$2" 'BEGIN {
        for (i = first; i <= last; i++)
            printf "[Machine %06d]\nMAC=00-1A-2B-%02X-%02X-%02X\nSubnet=10.0.0.255\n",
                   i, int(i / 65536) % 256, int(i / 256) % 256, i % 256
    }'
}
machines 1 10000 >"$work/list-10000"
# Half of the import updates machines that are there, half adds new ones.
awk 'BEGIN {
    for (i = 5001; i <= 15000; i++)
        printf "Machine %06d\t00:1A:2B:%02X:%02X:%02X\t10.1.0.255\n",
               i, int(i / 65536) % 256, int(i / 256) % 256, (i + 1) % 256
}' >"$work/import.tsv"
machines 1 100000 >"$work/list-100000"

: >"$work/import.times"
: >"$work/save.times"
: >"$work/add.times"
: >"$work/rewrite.times"
for ((run = 0; run < runs; run++)); do
    # Copied lists are synced first: their dirty pages would otherwise land on the next sync.
    cp "$work/list-10000" "$list" && sync "$list"
    microseconds "$work/rousebeam-wake" --import "$work/import.tsv" >>"$work/import.times"
    microseconds "$work/rousebeam-wake" --add "Machine 000001" --mac 00-1A-2B-00-00-01 \
        --host 10.0.0.255 >>"$work/save.times"

    cp "$work/list-100000" "$list" && sync "$list"
    microseconds "$work/rousebeam-wake" --add "New machine" --mac 00:1A:2B:FF:FF:FF \
        --host 10.0.0.255 >>"$work/add.times"
    cp "$work/list-100000" "$list" && sync "$list"
    microseconds "$reference" "$list" >>"$work/rewrite.times"
done
import_ratio=$(ratio_median "$work/import.times" "$work/save.times")
add_ratio=$(ratio_median "$work/add.times" "$work/rewrite.times")
printf '10,000 imported into 10,000: %s ms; one save of the 15,000 that result: %s ms; ratio %.2f\n' \
    "$(median_ms "$work/import.times")" "$(median_ms "$work/save.times")" "$import_ratio"
printf -- '--add into 100,000: %s ms; one durable rewrite of that list: %s ms; ratio %.2f\n' \
    "$(median_ms "$work/add.times")" "$(median_ms "$work/rewrite.times")" "$add_ratio"
status=0
if awk -v r="$import_ratio" 'BEGIN {exit !(r > 2)}'; then
    echo "FAIL: the import took more than 2 times one save"
    status=1
else
    echo "ok   the import takes at most 2 times one save"
fi
if awk -v r="$add_ratio" 'BEGIN {exit !(r > 1.5)}'; then
    echo "FAIL: --add took more than 1.5 times one durable rewrite"
    status=1
else
    echo "ok   --add takes at most 1.5 times one durable rewrite"
fi
exit "$status"
