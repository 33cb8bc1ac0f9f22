#!/bin/bash
# How long saves wait for each other, with the test tool of the machines tests:
#   bench/machines/waiting_saves.sh build/tests/machines/machines_list_tool
#   bench/machines/waiting_saves.sh BUILD_DIR   (as `scripts/dev bench` runs it: the tool of
#                                                BUILD_DIR, else of the test build in build/)
# prints the time of a save alone, of a save queued behind a saver that saves without pause,
# and the failures of 18,000 saves by four processes at once (each line: one process).
set -euo pipefail
tool=${1:?usage: waiting_saves.sh LIST_TOOL | BUILD_DIR}
if [[ -d $tool ]]; then
    tool=$tool/tests/machines/machines_list_tool
    # An optimised build without tests has no list tool; the test build's serves.
    [[ -x $tool ]] || tool=$(dirname "$0")/../../build/tests/machines/machines_list_tool
    [[ -x $tool ]] || { echo "SKIP: no machines_list_tool; build the tests (scripts/dev test) first"; exit 0; }
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
list=$folder/rousebeam.ini

printf '[a]\nMAC=1\n' >"$list"
echo "alone: $("$tool" saves "$list" alone 100)"
"$tool" saves "$list" busy 100000 >/dev/null &
busy=$!
sleep 0.5
for i in $(seq 1 100); do
    "$tool" saves "$list" "queued$i" 1
done | awk '{ print $4 }' | sort -n |
    awk '{ d[NR] = $1 } END { print "queued behind a busy saver: median_us", d[int(NR / 2) + 1], "max_us", d[NR] }'
kill "$busy"
wait "$busy" 2>/dev/null || true

printf '[a]\nMAC=1\n' >"$list"
for process in a b c d; do
    "$tool" saves "$list" "$process" 4500 >"$folder/$process.out" &
done
wait
cat "$folder"/?.out
echo "machines in the list: $(($(grep -c '^\[' "$list") - 1)) of 18000"
