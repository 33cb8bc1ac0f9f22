#!/usr/bin/env bash
# Drives the real binary under Xvfb with a small window manager.
#   smoke.sh CASE PROGRAM FAILING_STARTUP_PROGRAM
# CASE: window, sigterm, sigint, no-display (PROGRAM); startup-failure, form-create-error,
# sigterm-in-box (the test-only FAILING_STARTUP_PROGRAM).
set -euo pipefail
case_name=$1
program=$2
failing_program=$3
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

for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

# Where allowed, each test runs in a network namespace of its own: X's abstract sockets live
# there, so tests running in parallel never reach or clobber each other's server.
# shellcheck source=tests/ui/xsession.bash
source "$(dirname "$0")/xsession.bash"
xsession_isolate "$0" "$@"
stderr_file=$(mktemp)
xsession_files+=("$stderr_file")
xsession_logs=("$stderr_file")
xsession_start

expect_status() {  # pid expected
    local status=0
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$1" 2>/dev/null && { echo "FAIL: the program did not end"; exit 1; }
    wait "$1" || status=$?
    cat "$stderr_file" >&2
    [[ $status == "$2" ]] || { echo "FAIL: exit status $status, expected $2"; exit 1; }
}

case $case_name in
startup-failure) "$failing_program" constructor 2>"$stderr_file" & ;;
form-create-error | sigterm-in-box) "$failing_program" form-create 2>"$stderr_file" & ;;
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
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS: $case_name"
