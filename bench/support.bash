# Shared by the benchmark scripts; sourced, never run.
#   bench_programs BUILD_DIR   sets $program (rousebeam-wake), $reader (reference_read_send)
#                              and $timer (process_timer) of the build, or exits if one is missing
#   bench_work                 sets $work, a scratch folder removed when the script exits
#   microseconds COMMAND...    runs the command, its output dropped; prints how long it took
#   time_rounds TIMER RUNS ENTRY...
#       ENTRY is "label|program|argument|...". Every entry runs once to warm the page cache,
#       then RUNS rounds run each entry once, in the order given, so that a load that comes and
#       goes meets every program of a round alike; $work/LABEL.times gets the timer's line of
#       each round.
#   median FILE [COLUMN]       the median of a column (the first by default)
#   median_ms FILE             the median of microseconds, in whole milliseconds
#   round_ratios A B [COLUMN]  A's figure over B's, round by round, one a line: two times files
#                              of one time_rounds run
#   ratio_median A B [COLUMN]  the median of those ratios, the figure every goal holds
#   spread FILE [COLUMN]       "lowest / quartile / median / quartile / highest" of a column

bench_programs() {  # build
    program=$1/rousebeam-wake
    reader=$1/bench/reference_read_send
    timer=$1/bench/process_timer
    local file
    for file in "$program" "$reader" "$timer"; do
        [[ -x $file ]] || { echo "missing $file (build with benchmarks on)" >&2; exit 1; }
    done
}

bench_work() {
    work=$(mktemp -d)
    # shellcheck disable=SC2064 # the folder is known now
    trap "rm -rf '$work'" EXIT
}

microseconds() {  # command...
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

time_rounds() {  # timer runs entry...
    local timer=$1 runs=$2 entry round
    shift 2
    local -a fields
    for entry in "$@"; do
        IFS='|' read -r -a fields <<<"$entry"
        "$timer" "${fields[@]:1}" >/dev/null
        : >"$work/${fields[0]}.times"
    done
    for ((round = 0; round < runs; round++)); do
        for entry in "$@"; do
            IFS='|' read -r -a fields <<<"$entry"
            "$timer" "${fields[@]:1}" >>"$work/${fields[0]}.times"
        done
    done
}

median() {  # file [column]
    awk -v c="${2:-1}" '{print $c}' "$1" | sort -g |
        awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

median_ms() {  # file
    awk -v m="$(median "$1")" 'BEGIN {printf "%.0f", m / 1000}'
}

round_ratios() {  # a b [column]
    paste -d' ' "$1" "$2" | awk -v c="${3:-1}" '{n = NF / 2; print $c / $(c + n)}'
}

ratio_median() {  # a b [column]
    round_ratios "$@" >"$work/.ratios"
    median "$work/.ratios"
}

spread() {  # file [column]
    awk -v c="${2:-1}" '{print $c}' "$1" | sort -g | awk '{v[NR] = $1} END {
        printf "%.0f / %.0f / %.0f / %.0f / %.0f", v[1], v[int((NR + 3) / 4)], v[int((NR + 1) / 2)],
               v[int((3 * NR + 3) / 4)], v[NR]
    }'
}
