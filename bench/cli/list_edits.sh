#!/usr/bin/env bash
# Whole-process times of the commands that change the list, median of RUNS each, interleaved:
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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

microseconds() {  # command...
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() {  # file
    sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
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
import_us=$(median "$work/import.times")
save_us=$(median "$work/save.times")
add_us=$(median "$work/add.times")
rewrite_us=$(median "$work/rewrite.times")
printf '10,000 imported into 10,000: %d ms; one save of the 15,000 that result: %d ms\n' \
    $((import_us / 1000)) $((save_us / 1000))
printf -- '--add into 100,000: %d ms; one durable rewrite of that list: %d ms\n' \
    $((add_us / 1000)) $((rewrite_us / 1000))
status=0
if ((import_us * 10 > save_us * 20)); then
    echo "FAIL: the import took more than 2 times one save"
    status=1
else
    echo "ok   the import takes at most 2 times one save"
fi
if ((add_us * 10 > rewrite_us * 15)); then
    echo "FAIL: --add took more than 1.5 times one durable rewrite"
    status=1
else
    echo "ok   --add takes at most 1.5 times one durable rewrite"
fi
exit "$status"
