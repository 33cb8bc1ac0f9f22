#!/usr/bin/env bash
# A user's session with the real binary under Xvfb and a window manager, driven by xdotool:
# add two machines, choose one by typing, wake it to 127.0.0.1, remove it, close the window.
# Checks the machine list after each step, the one captured datagram and the exit status.
#   acceptance.sh PROGRAM WAKE_PROBE
# Runs in a network namespace of its own (loopback only), so the probe's port 2050 and the X
# server are this test's alone; skips where namespaces or the X tools are missing.
set -euo pipefail
program=$1
probe=$2
# shellcheck source=tests/ui/xsession.bash
source "$(dirname "$0")/xsession.bash"
xsession_require Xvfb openbox xdotool xprop xwininfo ip
xsession_isolate "$0" "$@"
[[ -n ${XSESSION_ISOLATED:-} ]] || { echo "SKIP: no network namespace (unshare -n)"; exit 77; }

xsession_start
work=$(mktemp -d)
trap 'xsession_cleanup; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work  # keeps Qt quiet about a missing runtime folder
# The list lives beside the executable, so the program runs from a folder of the test's own;
# a packaged build's in the session's fresh home.
cp "$program" "$work/rousebeam"
list=$(xsession_list "$work")
xsession_logs+=("$work/stderr")

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits until the list holds exactly the given text (bytes, no line end added).
expect_list() {  # step text
    for _ in $(seq 200); do
        cmp -s "$list" <(printf '%s' "$2") && return
        sleep 0.05
    done
    echo "FAIL: $1: the list holds"
    if [[ -f $list ]]; then od -c "$list"; else echo "(no file)"; fi
    echo "expected"
    printf '%s' "$2" | od -c
    exit 1
}

keys() { timeout 10 xdotool key --clearmodifiers --delay 20 "$@"; }
type_text() { timeout 10 xdotool type --clearmodifiers --delay 20 "$1"; }

"$probe" receive 127.0.0.1 60000 >"$work/datagrams" 2>"$work/probe_ready" &
probe_pid=$!
xsession_pids+=("$probe_pid")

"$work/rousebeam" 2>"$work/stderr" &
pid=$!
xsession_pids+=("$pid")
window=$(wait_for_window Rousebeam NORMAL)
timeout 10 xdotool windowactivate --sync "$window"
[[ ! -e $list ]] || fail "start-up created the list"

# First focus is on the identifier; Tab goes on to MAC, Subnet, Wake, Add/Update, Remove.
type_text Office
keys Tab
type_text 00:1a:2b:3c:4d:5e
keys Tab
type_text 127.0.0.1
keys Tab Tab Return
office=$'[Office]\nMAC=00:1a:2b:3c:4d:5e\nSubnet=127.0.0.1\n'
expect_list "Add/Update by keyboard" "$office"

# A second machine: back to the identifier, replace its text, and click "Add/Update".
keys shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a
type_text Lab
keys Tab
type_text 00-11-22-33-44-55
keys Tab
type_text 127.0.0.1
# Every design figure grows with the font alike, so the window's width gives the scale (its
# height follows the status line's text).
eval "$(xdotool getwindowgeometry --shell "$window")"
timeout 10 xdotool mousemove --window "$window" $((WIDTH * 415 / 2770)) $((WIDTH * 1015 / 2770)) \
    click 1
lab=$'[Lab]\nMAC=00-11-22-33-44-55\nSubnet=127.0.0.1\n'
expect_list "Add/Update by mouse" "$office$lab"

# Choosing "Office" by typing its first letters in another case loads its texts; waking
# sends what the fields show.
for _ in $(seq 100); do
    [[ -s $work/probe_ready ]] && break
    sleep 0.05
done
[[ -s $work/probe_ready ]] || fail "the probe did not start"
keys shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a
type_text oF
keys Tab Tab Tab Return
mac=001A2B3C4D5E
expected=00${mac}0074FFFFFFFFFFFF
for _ in $(seq 16); do expected+=$mac; done
expected+=400090904000
for _ in $(seq 200); do
    [[ -s $work/datagrams ]] && break
    sleep 0.05
done
[[ -s $work/datagrams ]] || fail "no datagram reached 127.0.0.1 port 2050"

# "Remove", answered Yes by Enter: the chosen machine's section goes.
keys Tab Tab Return
confirm=$(wait_for_window Confirm DIALOG)
press_until_gone "$confirm" Return
expect_list "Remove" "$lab"

xsession_close "$window" "$pid" "$work/stderr"
expect_list "after closing" "$lab"

kill "$probe_pid"
wait "$probe_pid" 2>/dev/null || true
datagrams=$(<"$work/datagrams")
[[ $datagrams == "$expected" ]] || {
    echo "FAIL: captured datagrams:"
    echo "$datagrams"
    echo "expected one ($((${#expected} / 2)) bytes):"
    echo "$expected"
    exit 1
}
echo "PASS"
