#!/usr/bin/env bash
# What ships beside rousebeam-wake:
#   shipped_files.sh manual PROGRAM SOURCE_DIR       the manual page is clean under man --warnings
#                                                    and names every option that --help names
#   shipped_files.sh completion PROGRAM SOURCE_DIR   the bash completion, sourced, offers the
#                                                    options and the names of the program's list
set -euo pipefail
case_name=$1
program=$2
source_dir=$3
# shellcheck source=tests/support/expect.bash
source "$(dirname "$0")/../support/expect.bash"

options_of_help() {
    "$program" --help | grep -o -- '--[a-z][a-z-]*[a-z]' | sort -u
}

case $case_name in
manual)
    command -v man >/dev/null || { echo "SKIP: man is not installed"; exit 77; }
    page=$source_dir/rousebeam-wake.1
    expect "no warnings" "" "$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
    # Characters, not bytes: the page's quotation marks take three bytes each.
    too_wide() { LC_ALL=C.UTF-8 grep -c '^.\{81,\}' || true; }
    expect "the manual page fits 80 columns" 0 \
        "$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | too_wide)"
    expect "--help fits 80 columns" 0 "$("$program" --help | head -n -1 | too_wide)"
    rendered=$(MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null)
    while read -r option; do
        grep -q -- "$option" <<<"$rendered" || {
            echo "FAIL the manual page does not name $option"
            failures=$((failures + 1))
        }
    done < <(options_of_help)
    ;;
completion)
    cp "$program" "$work/rousebeam-wake"
    # The list where this build reads it, in a fresh home: beside the program, or the user's own.
    export HOME=$work/home
    unset XDG_DATA_HOME
    list=$("$work/rousebeam-wake" --list-path)
    mkdir -p "$(dirname "$list")"
    printf '[Lab]\nMAC=001122334455\nSubnet=127.0.0.1\n[Lab Two]\nMAC=001122334456\nSubnet=127.0.0.1\n[Caf\xe9]\nMAC=001122334457\nSubnet=127.0.0.1\n[Office]\n' >"$list"
    cp "$list" "$work/list.before"
    # shellcheck disable=SC2016
    complete_word() {  # words of the command line; the last is completed
        bash -c '
            source "$0"
            COMP_WORDS=("$@")
            COMP_CWORD=$(($# - 1))
            COMP_LINE="$*"
            COMP_POINT=${#COMP_LINE}
            _rousebeam_wake "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
            printf "%s\n" "${COMPREPLY[@]}"' \
            "$source_dir/rousebeam-wake.bash-completion" "$work/rousebeam-wake" "$@"
    }
    expect "saved names by their start" $'Lab\nLab\\ Two' "$(complete_word la)"
    expect "a name saved in code page 1252" "Café" "$(complete_word --count 2 CA)"
    expect "every saved name" $'Lab\nLab\\ Two\nCafé\nOffice' "$(complete_word Office '')"
    expect "options" '--count' "$(complete_word Lab --c)"
    expect "no names after --mac" "" "$(complete_word --mac '')"
    expect "ports" $'2050' "$(complete_word --port 20)"
    expect "ports after =" $'2050' "$(complete_word --port=20)"
    expect "network interfaces" "lo" "$(complete_word --interface lo)"
    expect "formats" $'csv' "$(complete_word --list --format c)"
    expect "no names for a new machine" "" "$(complete_word --add '')"
    expect "no names for the host to save" "" "$(complete_word --add nas --from '')"
    expect "names to remove" $'Lab\nLab\\ Two' "$(complete_word --remove Office la)"
    printf 'x\n' >"$work/machines.tsv"
    expect "files to import" "$work/machines.tsv" "$(complete_word --import "$work/mach")"
    expect "the list untouched" "" "$(cmp "$work/list.before" "$list")"
    completion_options=$(complete_word -- | sort -u)
    expect "every option of --help completes" "$(options_of_help)" \
        "$(grep -Fx -f <(options_of_help) <<<"$completion_options")"
    ;;
*)
    echo "usage: shipped_files.sh manual|completion PROGRAM SOURCE_DIR" >&2
    exit 2
    ;;
esac
((failures == 0))
