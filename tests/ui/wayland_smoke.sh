#!/usr/bin/env bash
# The real binary as a native Wayland client of a headless weston: its window comes up
# with the app id that matches the launcher, and SIGTERM ends it with status 0.
#   wayland_smoke.sh PROGRAM
set -euo pipefail
program=$1
app_id=org.rousebeam.Rousebeam

command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }

# A runtime folder of its own: the compositor's socket lives there, so parallel tests
# never meet, and nothing of a desktop session around the test is reached.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=rousebeam-test
weston_pid=
program_pid=
cleanup() {
    [[ -z $program_pid ]] || kill -KILL "$program_pid" 2>/dev/null || true
    [[ -z $weston_pid ]] || kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
    --socket="$socket" --idle-time=0 --no-config --log="$runtime/weston.log" \
    >/dev/null 2>&1 &
weston_pid=$!
for ((try = 0; ; try++)); do
    [[ -S $runtime/$socket ]] && break
    if ! kill -0 "$weston_pid" 2>/dev/null || ((try == 200)); then
        echo "SKIP: weston cannot start a headless compositor here; its log:"
        cat "$runtime/weston.log" 2>/dev/null || true
        exit 77
    fi
    sleep 0.05
done

# WAYLAND_DEBUG is libwayland's own protocol trace: it shows what the window asks of the
# compositor and what the compositor answers, with no hook in the program.
log=$runtime/client.log
: >"$log"  # there before the first look, however late the program starts
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$program" 2>"$log" &
program_pid=$!

fail() {
    echo "FAIL: $1"
    grep -v '^\[' "$log" || true  # the program's own messages, without the trace
    exit 1
}

# The window is up once the compositor says its surface entered the output.
surface=
for ((try = 0; ; try++)); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        if grep -q 'Could not find the Qt platform plugin "wayland"' "$log"; then
            echo "SKIP: Qt's Wayland platform plugin is not installed (qt6-wayland)"
            exit 77
        fi
        fail "the program ended before its window came up"
    fi
    if [[ -z $surface ]]; then
        surface=$(sed -n 's/.*-> xdg_wm_base@[0-9]*\.get_xdg_surface(new id xdg_surface@[0-9]*, \(wl_surface@[0-9]*\)).*/\1/p' \
            "$log" | head -n 1)
    fi
    [[ -n $surface ]] && grep -q "\] $surface\.enter(wl_output@" "$log" && break
    ((try < 300)) || fail "no window came up within 15 s"
    sleep 0.05
done
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$log" ||
    fail "the window's app id is not $app_id"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Rousebeam")' "$log" || fail "the window's title"

kill -TERM "$program_pid"
for _ in $(seq 300); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$program_pid" 2>/dev/null && fail "SIGTERM did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[[ $status == 0 ]] || fail "exit status $status, expected 0"
echo "PASS"
