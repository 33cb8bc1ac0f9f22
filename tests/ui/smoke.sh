#!/usr/bin/env bash
# Drives the real binary under Xvfb with a small window manager.
#   smoke.sh CASE PROGRAM FAILING_STARTUP_PROGRAM
# CASE: window, sigterm, sigint, no-display (PROGRAM); startup-failure, form-create-error,
# sigterm-in-box (the test-only FAILING_STARTUP_PROGRAM).
set -euo pipefail
case_name=$1
program=$2
failing_program=$3
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }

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

if [[ -z ${SMOKE_INSIDE_XVFB:-} ]]; then
    SMOKE_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

wm_log=$(mktemp)
stderr_file=$(mktemp)
openbox --sm-disable >"$wm_log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -f "$stderr_file" "$wm_log"' EXIT
# Windows are activated through the window manager, so wait until it says it can.
for ((try = 0; ; try++)); do
    supported=$(xprop -root _NET_SUPPORTED 2>/dev/null || true)
    [[ $supported == *_NET_ACTIVE_WINDOW* ]] && break
    if ((try == 200)); then
        echo "FAIL: the window manager did not start"
        cat "$wm_log"
        exit 1
    fi
    sleep 0.05
done

wait_for_window() {  # title [window type: NORMAL or DIALOG]
    local id type
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            type=$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null || true)
            if [[ -z ${2:-} || $type == *"_NET_WM_WINDOW_TYPE_$2"* ]]; then
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
    echo "FAIL: no mapped ${2:-} window titled \"$1\"" >&2
    exit 1
}

expect_status() {  # pid expected
    local status=0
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
    [[ $(xdotool getwindowname "$id") == Rousebeam ]]
    icon=$(xprop -id "$id" _NET_WM_ICON)  # not piped into grep -q: SIGPIPE under pipefail
    [[ $icon == "_NET_WM_ICON(CARDINAL) = "* ]] || {
        echo "FAIL: the window has no icon"
        exit 1
    }
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_status "$pid" 0
    ;;
sigterm | sigint)
    wait_for_window Rousebeam >/dev/null
    kill "-${case_name#sig}" "$pid"
    expect_status "$pid" 0
    ;;
startup-failure)
    id=$(wait_for_window "Application Error")
    xdotool windowactivate --sync "$id" key --clearmodifiers Return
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
    xdotool windowactivate --sync "$id" key --clearmodifiers Return
    id=$(wait_for_window Rousebeam NORMAL)
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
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
