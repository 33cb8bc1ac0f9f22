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
if [[ -z ${SMOKE_ISOLATED:-} ]] && unshare -n true 2>/dev/null; then
    SMOKE_ISOLATED=1 exec unshare -n "$0" "$@"
fi

display_file=$(mktemp)
wm_log=$(mktemp)
stderr_file=$(mktemp)
xvfb_log=$(mktemp)
# A display number of this test's own (from its process id): Xvfb names files such as its
# compiled keymap after it. -noreset: the server must not restart when a short-lived client
# such as xprop leaves, or a client connecting meanwhile is refused.
Xvfb ":$((1000 + $$ % 50000))" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$display_file" 2>"$xvfb_log" &
xvfb=$!
wm=
pid=
cleanup() {
    kill $pid $wm 2>/dev/null || true
    # Xvfb may take SIGTERM on a thread that does not wake its main loop: give it a moment.
    kill "$xvfb" 2>/dev/null || true
    for _ in $(seq 20); do
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -f "$display_file" "$stderr_file" "$wm_log" "$xvfb_log"
}
trap cleanup EXIT
for ((try = 0; ; try++)); do
    [[ -s $display_file ]] && break
    if ((try == 200)); then
        echo "FAIL: Xvfb did not start"
        cat "$xvfb_log"
        exit 1
    fi
    sleep 0.05
done
export DISPLAY=:$(<"$display_file")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

openbox --sm-disable >"$wm_log" 2>&1 &
wm=$!
# Windows are activated through the window manager, so wait until it says it can.
for ((try = 0; ; try++)); do
    supported=$(xprop -root _NET_SUPPORTED 2>/dev/null || true)
    [[ $supported == *_NET_ACTIVE_WINDOW* ]] && break
    if ((try == 200)); then
        echo "FAIL: the window manager did not start on $DISPLAY"
        cat "$wm_log" "$xvfb_log"
        exit 1
    fi
    sleep 0.05
done

wait_for_window() {  # exact title [window type: NORMAL or DIALOG]
    local id type name
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            name=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null || true)
            type=$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null || true)
            [[ $name == "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]] || continue
            if [[ -z ${2:-} || $type == *"_NET_WM_WINDOW_TYPE_$2"* ]]; then
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
    {
        echo "FAIL: no mapped ${2:-} window titled exactly \"$1\"; windows:"
        xwininfo -root -tree | grep '"'
        for id in $(xdotool search --name "$1"); do xprop -id "$id" _NET_WM_NAME _NET_WM_WINDOW_TYPE; done
        cat "$stderr_file" "$wm_log"
    } >&2
    exit 1
}

viewable() {  # window
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    [[ $info == *IsViewable* ]]
}

# Presses keys on a window as a user would, again if a key got lost, until it is gone.
press_until_gone() {  # window keys
    for _ in 1 2 3; do
        timeout 10 xdotool windowactivate --sync "$1" 2>/dev/null || true
        timeout 10 xdotool key --clearmodifiers "$2"
        for _ in $(seq 100); do
            viewable "$1" || return 0
            sleep 0.05
        done
    done
    echo "FAIL: window $1 still there after pressing $2"
    exit 1
}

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
