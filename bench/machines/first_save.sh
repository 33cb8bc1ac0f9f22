#!/bin/bash
# A user's first save that makes the three folders of ~/.local/share/rousebeam, each synced with
# the folder it stands in, against a first save into a folder that is there: whole processes of
# the machines tests' list tool (the store's own save, by the packaged build's rule), alternated
# round by round; the goal is the median of the per-round ratios, at most 1.3.
#   bench/machines/first_save.sh BUILD_DIR [ROUNDS]
#   bench/machines/first_save.sh LIST_TOOL [ROUNDS]
# Exits 1 when the goal is missed.
set -euo pipefail
tool=${1:?usage: first_save.sh BUILD_DIR|LIST_TOOL [ROUNDS]}
rounds=${2:-21}
if [[ -d $tool ]]; then
    build=$tool
    tool=$build/tests/machines/machines_list_tool
    # An optimised build without tests has no list tool; the test build's serves.
    [[ -x $tool ]] || tool=$(dirname "$0")/../../build/tests/machines/machines_list_tool
    [[ -x $tool ]] || { echo "SKIP: no machines_list_tool; build the tests (scripts/dev test) first"; exit 0; }
fi
tool=$(realpath "$tool")
timer=$(dirname "$tool")/../../bench/process_timer
[[ -x $timer ]] || timer=

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cp "$tool" "$work/bin/rousebeam"
printf '[Lab]\r\nMAC=001122334455\r\nSubnet=127.0.0.1\r\n' >"$work/bin/rousebeam.ini"

microseconds() {  # command...
    if [[ -n $timer ]]; then
        "$timer" "$@"
        return
    fi
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
first_save() {  # home
    microseconds env -u XDG_DATA_HOME HOME="$1" LIST_TOOL_PACKAGED=1 \
        "$work/bin/rousebeam" write-own New 00AABBCCDDEE 127.0.0.1
}
median() {
    sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

: >"$work/ratios"
: >"$work/new.times"
: >"$work/existing.times"
for ((round = 0; round < rounds; round++)); do
    fresh=$work/fresh$round
    existing=$work/existing$round
    mkdir -p "$fresh" "$existing/.local/share/rousebeam"
    # What the setup made is on disk before either save, so that neither commits it.
    sync -f "$work"
    # Odd rounds time the other first, so that neither always follows the other's syncs.
    if ((round % 2 == 0)); then
        new_us=$(first_save "$fresh")
        existing_us=$(first_save "$existing")
    else
        existing_us=$(first_save "$existing")
        new_us=$(first_save "$fresh")
    fi
    [[ -f $fresh/.local/share/rousebeam/rousebeam.ini && -f $existing/.local/share/rousebeam/rousebeam.ini ]] ||
        { echo "a first save made no list" >&2; exit 1; }
    echo "$new_us" >>"$work/new.times"
    echo "$existing_us" >>"$work/existing.times"
    awk -v a="$new_us" -v b="$existing_us" 'BEGIN { print a / b }' >>"$work/ratios"
    rm -rf "$fresh" "$existing"
done
ratio=$(median <"$work/ratios")
printf 'first save making three folders: %.0f us; into a folder that is there: %.0f us; median ratio %.2f (%d rounds)\n' \
    "$(median <"$work/new.times")" "$(median <"$work/existing.times")" "$ratio" "$rounds"
if awk -v r="$ratio" 'BEGIN { exit !(r > 1.3) }'; then
    echo "FAIL: a first save making three folders took more than 1.3 times one into a folder that is there"
    exit 1
fi
echo "ok   a first save making three folders takes at most 1.3 times one into a folder that is there"
