#!/usr/bin/env bash
# What a screen reader gets from the real binary: on a session bus of the test's own, the
# accessibility bus is started and switched on as a screen reader does it, the program runs
# under Xvfb with a window manager, and accessibility_tree.py holds the AT-SPI tree of its
# window and of its three boxes against tables. Ends the program with SIGTERM: status 0.
#   accessibility.sh PROGRAM
# Skips where Xvfb, D-Bus, at-spi2-core or python3-pyatspi are missing or the bus cannot start.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
# Debian's interpreter, also where another python3 comes first on the PATH.
python=
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c "import pyatspi" 2>/dev/null; then
        python=$candidate
        break
    fi
done
[[ -n $python ]] || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

# shellcheck source=tests/ui/xsession.bash
source "$here/xsession.bash"
xsession_require Xvfb openbox xdotool xprop dbus-run-session dbus-send
xsession_isolate "$0" "$@"
if [[ -z ${ACCESSIBILITY_SESSION_BUS:-} ]]; then
    ACCESSIBILITY_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

# A screen reader switches accessibility on through the bus; Qt reads it when it starts.
if ! timeout 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null; then
    echo "SKIP: the accessibility bus did not start"
    exit 77
fi

xsession_start
work=$(mktemp -d)
trap 'xsession_cleanup; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work  # keeps Qt quiet about a missing runtime folder
# The list lives beside the executable: one machine, no MAC address, so each button has a box.
cp "$program" "$work/rousebeam"
printf '[Office PC]\nSubnet=127.0.0.1\n' >"$(xsession_list "$work")"
xsession_logs+=("$work/stderr")

"$work/rousebeam" 2>"$work/stderr" &
pid=$!
xsession_pids+=("$pid")
wait_for_window Rousebeam NORMAL >/dev/null

status=0
"$python" "$here/accessibility_tree.py" || status=$?
if ((status != 0)); then
    cat "$work/stderr"
    exit "$status"
fi

kill -TERM "$pid"
xsession_await_exit "$pid" 300 || { echo "FAIL: the program did not end"; exit 1; }
program_status=0
wait "$pid" || program_status=$?
cat "$work/stderr" >&2
[[ $program_status == 0 ]] || { echo "FAIL: exit status $program_status, expected 0"; exit 1; }
