#!/usr/bin/env bash
# Whole-process time of `rousebeam-wake NAME` (start, read the list, wake 127.0.0.1, exit) for
# the last machine of 10, 10,000 and 100,000, each against the floor a program that keeps its
# list as text cannot beat: a minimal C program that reads the same list whole in 64 KiB pieces
# and then sends (reference_read_send.c), or with 10 machines, where reading costs nothing, the
# same program only sending. Every program runs once a round, round after round; each
# goal is the median of the rounds' own ratios. Debian's wakeonlan is timed beside them.
#   bench/cli/wake_process.sh BUILD_DIR [RUNS] [PACKAGED_PROGRAM CXX_REFERENCE]
# PACKAGED_PROGRAM, the rousebeam-wake of the Debian package, loads the shared C++ library; it
# is held to CXX_REFERENCE, the C++ build of the reading sender linked the same way (see
# packaged_wake.sh).
# Runs in a network namespace of its own when it can (then the datagrams meet nothing outside
# it); without one it sends to 127.0.0.2, where no test of this project listens, and leaves
# wakeonlan out.
# Goals: the whole process within 1.5 times its floor with 10, 10,000 and 100,000 machines
# (the own build; the packaged one within 1.3 times its C++ floor). The whole-process ratio
# cannot reach 1.2 however fast the read: starting a C++ program of this size costs about 1.3
# times the C sender's whole run (its pages and relocations), and with 10,000 or 100,000
# machines the ratio stays where it is with 10, so the list adds no more than it adds to the C
# reader. What the list of 100,000 adds, over the program's own start with 10, is shown beside
# what it adds to the C reader, with no goal: a difference of two differences of a few hundred
# microseconds, its rounds spread from below zero to ten times over.
# Exits 1 when one is missed.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-201}
packaged=${3:-}
cxx_reference=${4:-}
[[ -z $packaged ]] || packaged=$(realpath "$packaged")
[[ -z $cxx_reference ]] || cxx_reference=$(realpath "$cxx_reference")
# shellcheck source=bench/support.bash
source "$(dirname "$0")/../support.bash"
bench_programs "$build"

if [[ -z ${WAKE_BENCH_INSIDE_NAMESPACE:-} ]] && unshare -n true 2>/dev/null; then
    WAKE_BENCH_INSIDE_NAMESPACE=1 exec unshare -n bash -c 'ip link set lo up && exec "$@"' \
        bash "$0" "$build" "$runs" "$packaged" "$cxx_reference"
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

bench_work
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
make_list "$work/huge" 100000

entries=(
    "send|$reader|$target|2050"
    "small|$work/small/rousebeam-wake|Machine 00010"
    "read-large|$reader|$work/large/rousebeam.ini|$target|2050"
    "large|$work/large/rousebeam-wake|Machine 10000"
    "read-huge|$reader|$work/huge/rousebeam.ini|$target|2050"
    "huge|$work/huge/rousebeam-wake|Machine 100000"
)
if [[ -n $packaged ]]; then
    make_list "$work/packaged-small" 10 "$packaged"
    make_list "$work/packaged-large" 10000 "$packaged"
    entries+=(
        "cxx-small|$cxx_reference|$work/small/rousebeam.ini|$target|2050"
        "packaged-small|$work/packaged-small/rousebeam-wake|Machine 00010"
        "cxx-large|$cxx_reference|$work/large/rousebeam.ini|$target|2050"
        "packaged-large|$work/packaged-large/rousebeam-wake|Machine 10000"
    )
fi
[[ -n $wakeonlan ]] && entries+=("wakeonlan|$wakeonlan|-i|$target|-p|2050|00:1A:2B:00:00:0A")
time_rounds "$timer" "$runs" "${entries[@]}"

echo "rousebeam-wake NAME, whole process, $runs rounds, $where"
echo "  each: median us; ratio: median of the rounds' own ratios; spread of the ratios: lowest / quartile / median / quartile / highest"
status=0
goal() {  # label floor-label limit description
    local ratio
    round_ratios "$work/$1.times" "$work/$2.times" | awk '{print $1 * 100}' >"$work/$1.ratios"
    ratio=$(median "$work/$1.ratios")
    printf '  %-44s %7.0f us against %7.0f us: ratio %.2f (goal <= %.2f), spread %s %%\n' \
        "$4" "$(median "$work/$1.times")" "$(median "$work/$2.times")" \
        "$(awk -v r="$ratio" 'BEGIN {print r / 100}')" "$3" "$(spread "$work/$1.ratios")"
    awk -v r="$ratio" -v g="$3" 'BEGIN {exit !(r / 100 > g)}' && { echo "  MISSED"; status=1; }
    return 0
}
goal small send 1.5 "10 machines, against the C sender"
goal large read-large 1.5 "10,000 machines, against the C reader"
goal huge read-huge 1.5 "100,000 machines, against the C reader"
# What the list of 100,000 adds, round by round: the program's time over its own start with 10
# machines, against the C reader's over the C sender's.
paste -d' ' "$work/huge.times" "$work/small.times" "$work/read-huge.times" "$work/send.times" |
    awk '{d = $5 - $7; if (d > 0) print 100 * ($1 - $3) / d}' >"$work/read.ratios"
read_ratio=$(median "$work/read.ratios")
printf '  %-44s ratio %.2f (shown, no goal), spread %s %%\n' "the read of 100,000 machines itself" \
    "$(awk -v r="$read_ratio" 'BEGIN {print r / 100}')" "$(spread "$work/read.ratios")"
if [[ -n $packaged ]]; then
    goal packaged-small cxx-small 1.3 "packaged, 10 machines, against C++ reader"
    goal packaged-large cxx-large 1.3 "packaged, 10,000 machines, against C++ reader"
    printf '  the shared C++ library costs %.0f us a start (10 machines)\n' \
        "$(awk -v p="$(median "$work/packaged-small.times")" -v s="$(median "$work/small.times")" \
            'BEGIN {print p - s}')"
fi
if [[ -n $wakeonlan ]]; then
    printf '  wakeonlan (Debian, Perl): %.0f us, %.2f times the C sender\n' \
        "$(median "$work/wakeonlan.times")" "$(ratio_median "$work/wakeonlan.times" "$work/send.times")"
fi
exit "$status"
