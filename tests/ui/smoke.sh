#!/usr/bin/env bash
# Drives the real binary under Xvfb with a small window manager.
#   smoke.sh CASE PROGRAM FAILING_STARTUP_PROGRAM LIST_TOOL
# CASE: window, sigterm, sigint, no-display, sigterm-while-saving (PROGRAM); startup-failure,
# form-create-error, sigterm-in-box (the test-only FAILING_STARTUP_PROGRAM). LIST_TOOL, the
# machines tests' tool, holds the list's lock for sigterm-while-saving.
set -euo pipefail
case_name=$1
program=$2
failing_program=$3
list_tool=$4
if [[ $case_name == no-display ]]; then
    set +e
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        "$program" 2>&1)
    status=$?
    set -e
    echo "$output"
    [[ $status == 1 ]] || { echo "FAIL: exit status $status, expected 1"; exit 1; }
    grep -q "no display is available" <<<"$output" || { echo "FAIL: no clear message"; exit 1; }
    exit 0
fi


# Where allowed, each test runs in a network namespace of its own: X's abstract sockets live
# there, so tests running in parallel never reach or clobber each other's server.
# shellcheck source=tests/ui/xsession.bash
source "$(dirname "$0")/xsession.bash"
xsession_require Xvfb openbox xdotool xprop
xsession_isolate "$0" "$@"
xsession_stderr_log
xsession_start

expect_status() {  # pid expected
    local status=0
    xsession_await_exit "$1" 300 || { echo "FAIL: the program did not end"; exit 1; }
    wait "$1" || status=$?
    cat "$stderr_file" >&2
    [[ $status == "$2" ]] || { echo "FAIL: exit status $status, expected $2"; exit 1; }
}

case $case_name in
startup-failure) "$failing_program" constructor 2>"$stderr_file" & ;;
form-create-error | sigterm-in-box) "$failing_program" form-create 2>"$stderr_file" & ;;
sigterm-while-saving)
    # The list lives beside the executable, so the program runs from a folder of its own.
    work=$(mktemp -d)
    trap 'xsession_cleanup; rm -rf "$work"' EXIT
    mkdir "$work/app"
    cp "$program" "$work/app/rousebeam"
    list=$(xsession_list "$work/app")
    original=$'[Office]\nMAC=00-1A-2B-3C-4D-5E\nSubnet=127.0.0.1\n'
    printf '%s' "$original" >"$list"
    # Another saver holds the list's lock until its input ends.
    exec {hold_input}> >("$list_tool" hold "$list" >"$work/held")
    holder=$!
    xsession_pids+=("$holder")  # a failed check must not leave it waiting for its input
    for _ in $(seq 200); do
        [[ -s $work/held ]] && break
        sleep 0.05
    done
    [[ $(<"$work/held") == locked ]] || { echo "FAIL: the lock was not taken"; exit 1; }
    XDG_RUNTIME_DIR=$work "$work/app/rousebeam" 2>"$stderr_file" &
    ;;
*) "$program" 2>"$stderr_file" & ;;
esac
pid=$!
xsession_pids+=("$pid")
case $case_name in
window)
    id=$(wait_for_window Rousebeam NORMAL)
    icon=$(xprop -id "$id" _NET_WM_ICON)  # not piped into grep -q: SIGPIPE under pipefail
    [[ $icon == "_NET_WM_ICON(CARDINAL) = "* ]] || {
        echo "FAIL: the window has no icon"
        exit 1
    }
    press_until_gone "$id" alt+F4
    expect_status "$pid" 0
    ;;
sigterm | sigint)
    wait_for_window Rousebeam >/dev/null
    kill "-${case_name#sig}" "$pid"
    expect_status "$pid" 0
    ;;
startup-failure)
    id=$(wait_for_window "Application Error")
    press_until_gone "$id" Return
    expect_status "$pid" 1
    grep -q "^Exception EResNotFound in module $(basename "$failing_program") at [0-9A-F]\{8\}\.$" \
        "$stderr_file" || { echo "FAIL: first line of the error"; exit 1; }
    grep -q "^Resource TfrmMain not found\.$" "$stderr_file" || {
        echo "FAIL: message line of the error"
        exit 1
    }
    ;;
form-create-error)
    # The box comes first, with the main window not yet shown; then the window opens.
    id=$(wait_for_window Rousebeam DIALOG)
    # shellcheck disable=SC2143 # grep -q could end xdotool early: SIGPIPE under pipefail
    [[ -z $(xdotool search --onlyvisible --name "^Rousebeam\$" | grep -vx "$id") ]] || {
        echo "FAIL: the main window was shown before the error box"
        exit 1
    }
    press_until_gone "$id" Return
    id=$(wait_for_window Rousebeam NORMAL)
    press_until_gone "$id" alt+F4
    expect_status "$pid" 0
    ;;
sigterm-in-box)
    # A signal while FormCreate's box is open ends start-up there, as a close would.
    wait_for_window Rousebeam DIALOG >/dev/null
    kill -TERM "$pid"
    expect_status "$pid" 0
    ;;
sigterm-while-saving)
    # "Add/Update" waits for the other saver; a signal then ends the program within a second,
    # with status 0, no error box and the list as it was.
    id=$(wait_for_window Rousebeam NORMAL)
    timeout 10 xdotool windowactivate --sync "$id"
    timeout 10 xdotool type --clearmodifiers --delay 20 Lab
    timeout 10 xdotool key --clearmodifiers --delay 20 Tab
    timeout 10 xdotool type --clearmodifiers --delay 20 00-11-22-33-44-55
    timeout 10 xdotool key --clearmodifiers --delay 20 Tab
    timeout 10 xdotool type --clearmodifiers --delay 20 127.0.0.1
    timeout 10 xdotool key --clearmodifiers --delay 20 Tab Tab Return
    waiting=
    for _ in $(seq 200); do
        for fd in /proc/"$pid"/fd/*; do
            [[ $(readlink "$fd" 2>/dev/null) == "$(dirname "$list")/.rousebeam.ini.lock" ]] && waiting=1
        done
        [[ -n $waiting ]] && break
        sleep 0.05
    done
    [[ -n $waiting ]] || { echo "FAIL: the save never waited for the lock"; exit 1; }
    kill -TERM "$pid"
    xsession_await_exit "$pid" 20 || { echo "FAIL: still running 1 s after SIGTERM"; exit 1; }
    expect_status "$pid" 0
    cmp -s "$list" <(printf '%s' "$original") || { echo "FAIL: the list changed"; exit 1; }
    exec {hold_input}>&-
    wait "$holder" || { echo "FAIL: the holder failed"; exit 1; }
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS: $case_name"
