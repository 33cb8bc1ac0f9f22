#!/usr/bin/env bash
# Whole-process time of `rousebeam-wake -q NAME...` with 1,000 names against a list of 10,000
# machines, beside `rousebeam-wake -q --all` on the same list (10,000 wakes): the list is read
# once per command, so the names take no longer than --all. Round by round; the goal is the
# median of the rounds' own ratios.
#   bench/cli/many_names.sh BUILD_DIR [RUNS]
# Runs in a network namespace of its own (the datagrams go to its loopback and meet nothing);
# skips without one. Exits 1 when the goal is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-5}
program=$build/rousebeam-wake
[[ -x $program ]] || { echo "missing $program" >&2; exit 1; }

if [[ -z ${WAKE_BENCH_INSIDE_NAMESPACE:-} ]]; then
    unshare -n true 2>/dev/null || { echo "SKIP: needs a network namespace (root)"; exit 0; }
    WAKE_BENCH_INSIDE_NAMESPACE=1 exec unshare -n bash -c 'ip link set lo up && exec "$@"' \
        bash "$0" "$build" "$runs"
fi

# shellcheck source=bench/support.bash
source "$(dirname "$0")/../support.bash"
bench_work
cp "$program" "$work/rousebeam-wake"
awk 'BEGIN {
    for (i = 1; i <= 10000; i++)
        printf "[Machine %05d]\nMAC=00-1A-2B-%02X-%02X-%02X\nSubnet=127.0.0.1\n",
               i, int(i / 65536) % 256, int(i / 256) % 256, i % 256
}' >"$work/rousebeam.ini"
names=()
for ((i = 10; i <= 10000; i += 10)); do
    names+=("$(printf 'machine %05d' "$i")")
done

: >"$work/names.times"
: >"$work/all.times"
for ((run = 0; run < runs; run++)); do
    microseconds "$work/rousebeam-wake" -q "${names[@]}" >>"$work/names.times"
    microseconds "$work/rousebeam-wake" -q --all >>"$work/all.times"
done
ratio=$(ratio_median "$work/names.times" "$work/all.times")
printf '1,000 names of 10,000 machines: %s ms; --all (10,000 wakes): %s ms; ratio %.2f\n' \
    "$(median_ms "$work/names.times")" "$(median_ms "$work/all.times")" "$ratio"
if awk -v r="$ratio" 'BEGIN {exit !(r > 1)}'; then
    echo "FAIL: the names took longer than --all"
    exit 1
fi
echo "ok   the names take no longer than --all"
