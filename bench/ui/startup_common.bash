# Shared by the start-up timing scripts; sourced, never run.
#   startup_bench_prepare "$0" "$@" PROGRAMS...   checks the programs; re-runs the script under
#                                                a fresh Xvfb; sets $work, removed on exit
#   time_interleaved TIMER RUNS PROGRAM OUT [PROGRAM OUT]...
#   median FILE COLUMN
#   program_with_list FOLDER PROGRAM MACHINES   a copy of the program, with a list of that many
#                                               machines beside it (none for 0)

startup_bench_prepare() {  # script build runs programs...
    local script=$1 build=$2 runs=$3 file
    shift 3
    for file in "$@"; do
        [[ -x $file ]] || { echo "missing $file (build with benchmarks on)" >&2; exit 1; }
    done
    # The window checks the machine it shows over the network: in a network namespace of its own
    # nothing of that reaches a real network.
    if [[ -z ${STARTUP_BENCH_ISOLATED:-} ]]; then
        unshare -n true 2>/dev/null || {
            echo "needs a network namespace of its own (root): the window checks the machine it shows" >&2
            exit 1
        }
        STARTUP_BENCH_ISOLATED=1 exec unshare -n "$script" "$build" "$runs"
    fi
    # No window manager: map_timer needs the map to reach the root window unchanged.
    if [[ -z ${STARTUP_BENCH_INSIDE_XVFB:-} ]]; then
        STARTUP_BENCH_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
            "$script" "$build" "$runs"
    fi
    work=$(mktemp -d)
    export XDG_RUNTIME_DIR=$work  # keeps Qt quiet about a missing runtime folder
    trap 'rm -rf "$work"' EXIT
}

time_interleaved() {  # timer runs program out [program out]...
    local timer=$1 runs=$2 run i
    shift 2
    local -a pairs=("$@")
    for ((i = 0; i < ${#pairs[@]}; i += 2)); do  # warm the page cache for all
        "$timer" "${pairs[i]}" >/dev/null
    done
    for ((run = 0; run < runs; run++)); do  # interleaved, so drift hits all alike
        for ((i = 0; i < ${#pairs[@]}; i += 2)); do
            "$timer" "${pairs[i]}" >>"${pairs[i + 1]}"
        done
    done
}

median() {  # file column
    cut -d' ' -f"$2" "$1" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

program_with_list() {  # folder program machines
    mkdir "$1"
    cp "$2" "$1/rousebeam"
    (($3 > 0)) || return 0
    awk -v n="$3" 'BEGIN {
        for (i = 1; i <= n; i++)
            printf "[Machine %06d]\nMAC=00-1A-2B-%02X-%02X-%02X\nSubnet=192.168.%d.255\n",
                   i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, i % 250
    }' >"$1/rousebeam.ini"
}
