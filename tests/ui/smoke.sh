#!/usr/bin/env bash
# Drives the real binary under Xvfb with a small window manager.
#   smoke.sh window|sigterm|sigint|startup-failure|no-display PROGRAM
set -euo pipefail
case_name=$1
program=$2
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

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
stderr_file=$(mktemp)
trap 'kill "$wm" 2>/dev/null || true; rm -f "$stderr_file"' EXIT
# The window manager owns the screen once it has selected redirection on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done

wait_for_window() {  # title
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || {
        echo "FAIL: no mapped window titled \"$1\""
        exit 1
    }
    echo "$id"
}

expect_status() {  # pid expected
    local status=0
    wait "$1" || status=$?
    cat "$stderr_file" >&2
    [[ $status == "$2" ]] || { echo "FAIL: exit status $status, expected $2"; exit 1; }
}

"$program" 2>"$stderr_file" &
pid=$!
case $case_name in
window)
    id=$(wait_for_window Rousebeam)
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
    grep -q "^Exception EResNotFound in module $(basename "$program") at [0-9A-F]\{8\}\.$" \
        "$stderr_file" || { echo "FAIL: first line of the error"; exit 1; }
    grep -q "^Resource TfrmMain not found\.$" "$stderr_file" || {
        echo "FAIL: message line of the error"
        exit 1
    }
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS: $case_name"
