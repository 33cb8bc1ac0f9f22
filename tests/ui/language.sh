#!/usr/bin/env bash
# The real binary under Xvfb chooses its language from the environment as gettext does: the
# removal question is titled in the language chosen (TranslationTest checks each text).
#   language.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=tests/ui/xsession.bash
source "$(dirname "$0")/xsession.bash"
xsession_require Xvfb openbox xdotool xprop
xsession_isolate "$0" "$@"
xsession_stderr_log
xsession_start
work=$(mktemp -d)
trap 'xsession_cleanup; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
# An empty list beside a copy of the program, never the build folder's own.
cp "$program" "$work/rousebeam"

# Each case: the environment, then the question's title, plain ASCII so that it compares
# whatever the tools' locale.
cases=(
    "LC_ALL=es_ES.UTF-8|Confirmar"
    "LANG=de_DE.UTF-8 LANGUAGE=sv:es|Confirmar"
    "LC_ALL=C LANGUAGE=es|Confirm"
    "LC_MESSAGES=POSIX LANG=es_ES.UTF-8 LANGUAGE=es|Confirm"
    "LANG=en_GB.UTF-8|Confirm"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r environment title <<<"$entry"
    echo "$environment"
    # shellcheck disable=SC2086  # the environment's words are separate assignments
    env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE $environment \
        "$work/rousebeam" 2>"$stderr_file" &
    pid=$!
    xsession_pids+=("$pid")
    window=$(wait_for_window Rousebeam NORMAL)
    timeout 10 xdotool windowactivate --sync "$window"
    # From the identifier to "Remove".
    timeout 10 xdotool key --clearmodifiers --delay 20 Tab Tab Tab Tab Tab Return
    dialog=$(wait_for_window "$title" DIALOG)
    press_until_gone "$dialog" Escape
    xsession_close "$window" "$pid" "$stderr_file"
done
echo "PASS"
