#!/usr/bin/env bash
# Whole-process time of `rousebeam-wake NAME` (start, read a list of 10, 10,000 or 100,000 machines,
# wake 127.0.0.1, exit) against a minimal C program that only opens a socket, sets the
# broadcast option, sends and exits; interleaved in one run, median of RUNS each. Debian's
# wakeonlan, sending the same wake, is timed beside them for comparison.
#   bench/cli/wake_process.sh BUILD_DIR [RUNS] [PACKAGED_PROGRAM]
# PACKAGED_PROGRAM, the rousebeam-wake of the Debian package (see packaged_wake.sh), is timed
# beside them; it loads the shared C++ library, and its goal is 2 times the C program.
# Runs in a network namespace of its own when it can (then the datagrams meet nothing outside
# it); without one it sends to 127.0.0.2, where no test of this project listens, and leaves
# wakeonlan out. Goals: within 1.5 times the C program with 10 and 10,000 machines; the ratio at
# 100,000 is shown beside them.
# Exits 1 when one is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-201}
program=$build/rousebeam-wake
packaged=${3:-}
[[ -z $packaged ]] || packaged=$(realpath "$packaged")
reference=$build/bench/reference_send
timer=$build/bench/process_timer
for file in "$program" "$reference" "$timer"; do
    [[ -x $file ]] || { echo "missing $file (build with benchmarks on)" >&2; exit 1; }
done

if [[ -z ${WAKE_BENCH_INSIDE_NAMESPACE:-} ]] && unshare -n true 2>/dev/null; then
    WAKE_BENCH_INSIDE_NAMESPACE=1 exec unshare -n bash -c 'ip link set lo up && exec "$@"' \
        bash "$0" "$build" "$runs" "$packaged"
fi
if [[ -n ${WAKE_BENCH_INSIDE_NAMESPACE:-} ]]; then
    target=127.0.0.1
    where="in a network namespace of its own"
else
    target=127.0.0.2
    where="on this machine's loopback (no namespace: needs root), wakeonlan left out"
fi
wakeonlan=
if [[ -n ${WAKE_BENCH_INSIDE_NAMESPACE:-} ]]; then
    wakeonlan=$(command -v wakeonlan || true)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The list lives beside the executable: one copy of the program per list. The machine woken is
# the last one, so the whole list is read to find it. The packaged program reads the list
# beside it as the administrator's, for a user without a list of their own.
export HOME=$work/home
unset XDG_DATA_HOME
make_list() {  # folder machines [program]
    mkdir "$1"
    cp "${3:-$program}" "$1/rousebeam-wake"
    awk -v n="$2" -v target="$target" 'BEGIN {
        for (i = 1; i <= n; i++)
            printf "[Machine %05d]\nMAC=00-1A-2B-%02X-%02X-%02X\nSubnet=%s\n",
                   i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, target
    }' >"$1/rousebeam.ini"
}
make_list "$work/small" 10
make_list "$work/large" 10000
if [[ -n $packaged ]]; then
    make_list "$work/packaged-small" 10 "$packaged"
    make_list "$work/packaged-large" 10000 "$packaged"
fi
make_list "$work/huge" 100000

# label|program|argument|...
commands=(
    "reference|$reference|$target|2050"
    "small|$work/small/rousebeam-wake|Machine 00010"
    "large|$work/large/rousebeam-wake|Machine 10000"
    "huge|$work/huge/rousebeam-wake|Machine 100000"
)
[[ -n $packaged ]] && commands+=(
    "packaged-small|$work/packaged-small/rousebeam-wake|Machine 00010"
    "packaged-large|$work/packaged-large/rousebeam-wake|Machine 10000"
)
[[ -n $wakeonlan ]] && commands+=("wakeonlan|$wakeonlan|-i|$target|-p|2050|00:1A:2B:00:00:0A")

run_one() {  # entry
    local -a fields
    IFS='|' read -r -a fields <<<"$1"
    "$timer" "${fields[@]:1}" >>"$work/${fields[0]}.times"
}

for entry in "${commands[@]}"; do  # warm the page cache for all
    run_one "$entry"
    : >"$work/${entry%%|*}.times"
done
for ((run = 0; run < runs; run++)); do  # interleaved, so drift hits all alike
    for entry in "${commands[@]}"; do
        run_one "$entry"
    done
done

median() {  # file
    sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
reference_us=$(median "$work/reference.times")
small_us=$(median "$work/small.times")
large_us=$(median "$work/large.times")
huge_us=$(median "$work/huge.times")
wakeonlan_us=
[[ -n $wakeonlan ]] && wakeonlan_us=$(median "$work/wakeonlan.times")
packaged_small_us=
packaged_large_us=
if [[ -n $packaged ]]; then
    packaged_small_us=$(median "$work/packaged-small.times")
    packaged_large_us=$(median "$work/packaged-large.times")
fi

awk -v runs="$runs" -v where="$where" -v r="$reference_us" -v s="$small_us" -v l="$large_us" \
    -v h="$huge_us" -v w="$wakeonlan_us" -v ps="$packaged_small_us" -v pl="$packaged_large_us" \
    -v bytes="$(stat -c %s "$work/large/rousebeam.ini")" \
    -v hugeBytes="$(stat -c %s "$work/huge/rousebeam.ini")" 'BEGIN {
    printf "rousebeam-wake NAME, whole process, median of %d interleaved runs, %s\n", runs, where
    printf "  minimal C program (socket, setsockopt, sendto): %7.0f us\n", r
    printf "  rousebeam-wake, 10 machines:                    %7.0f us, ratio %.2f (goal <= 1.50)\n", s, s / r
    printf "  rousebeam-wake, 10,000 machines (%d bytes): %7.0f us, ratio %.2f (goal <= 1.50)\n", bytes, l, l / r
    missed = s / r > 1.5 || l / r > 1.5
    printf "  rousebeam-wake, 100,000 machines (%d bytes): %7.0f us, ratio %.2f (shown, not held)\n", hugeBytes, h, h / r
    if (ps != "") {
        printf "  packaged (shared C++ library), 10 machines:     %7.0f us, ratio %.2f (goal <= 2.00)\n", ps, ps / r
        printf "  packaged (shared C++ library), 10,000 machines: %7.0f us, ratio %.2f (goal <= 2.00)\n", pl, pl / r
        printf "  the shared C++ library costs %.0f us a start (10 machines)\n", ps - s
        missed = missed || ps / r > 2 || pl / r > 2
    }
    if (w != "")
        printf "  wakeonlan (Debian, Perl):                       %7.0f us, ratio %.2f\n", w, w / r
    exit missed ? 1 : 0
}'
