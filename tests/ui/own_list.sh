#!/usr/bin/env bash
# The real window and rousebeam-wake installed in a folder that their users may not change, as
# a package installs them, with an administrator's list beside them: user 65534 adds a machine
# through the window, which lands in that user's own list (the administrator's bytes plus the
# change), and wakes it with rousebeam-wake to 127.0.0.1; user 65533 still sees only the
# administrator's list.
#   own_list.sh PROGRAM WAKE_PROGRAM WAKE_PROBE LIST_TOOL
# Runs in a network namespace of its own (loopback only); needs root to run as other users.
set -euo pipefail
program=$1
wake_program=$2
probe=$3
list_tool=$4
# shellcheck source=tests/ui/xsession.bash
source "$(dirname "$0")/xsession.bash"
xsession_require Xvfb openbox xdotool xprop xwininfo ip setpriv
[[ $(id -u) == 0 ]] || { echo "SKIP: running as other users needs root"; exit 77; }
xsession_isolate "$0" "$@"
[[ -n ${XSESSION_ISOLATED:-} ]] || { echo "SKIP: no network namespace (unshare -n)"; exit 77; }

xsession_start
work=$(mktemp -d)
trap 'xsession_cleanup; rm -rf "$work"' EXIT
chmod 755 "$work"
install -d -m 755 "$work/bin"
install -m 755 "$program" "$work/bin/rousebeam"
install -m 755 "$wake_program" "$work/bin/rousebeam-wake"
administrators=$work/bin/rousebeam.ini
printf '; for everyone\r\n[Lab]\r\nMAC=00-11-22-33-44-55\r\nSubnet=127.0.0.1\r\n' >"$administrators"
cp "$administrators" "$work/administrators.before"
# The users run the window under the sanitizer's leak check too: its suppressions come from a
# place they can read, which the checkout (in /root, or a 0700 home) need not be.
if [[ ${LSAN_OPTIONS:-} == *suppressions=* ]]; then
    suppressions=${LSAN_OPTIONS#*suppressions=}
    suppressions=${suppressions%%:*}
    install -m 644 "$suppressions" "$work/lsan.supp"
    export LSAN_OPTIONS=${LSAN_OPTIONS/"suppressions=$suppressions"/"suppressions=$work/lsan.supp"}
fi
xsession_logs+=("$work/stderr")

fail() {
    echo "FAIL: $*"
    exit 1
}

# Runs a command as the user: uid and gid, no supplementary groups, a home of their own.
as_user() {  # uid command...
    local uid=$1 home=$work/home-$1
    shift
    if [[ ! -d $home ]]; then
        install -d -m 700 -o "$uid" -g "$uid" "$home" "$home/runtime"
    fi
    setpriv --reuid="$uid" --regid="$uid" --clear-groups \
        env -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$home/runtime" "$@"
}

own_list=$work/home-65534/.local/share/rousebeam/rousebeam.ini

# The administrator's list with the window's save: the same save on a copy.
cp "$administrators" "$work/expected"
"$list_tool" write "$work/expected" Office 00:1a:2b:3c:4d:5e 127.0.0.1 >/dev/null

keys() { timeout 10 xdotool key --clearmodifiers --delay 20 "$@"; }
type_text() { timeout 10 xdotool type --clearmodifiers --delay 20 "$1"; }

as_user 65534 "$work/bin/rousebeam" 2>"$work/stderr" &
pid=$!
xsession_pids+=("$pid")
window=$(wait_for_window Rousebeam NORMAL)
timeout 10 xdotool windowactivate --sync "$window"
[[ ! -e $own_list ]] || fail "start-up created the user's list"

# First focus is on the identifier, which shows the administrator's first machine; Tab goes on
# to MAC, Subnet, Wake, Add/Update.
keys ctrl+a
type_text Office
keys Tab ctrl+a
type_text 00:1a:2b:3c:4d:5e
keys Tab ctrl+a
type_text 127.0.0.1
keys Tab Tab Return
for _ in $(seq 200); do
    cmp -s "$own_list" "$work/expected" 2>/dev/null && break
    sleep 0.05
done
cmp -s "$own_list" "$work/expected" || {
    echo "FAIL: the user's list holds"
    if [[ -f $own_list ]]; then od -c "$own_list"; else echo "(no file)"; fi
    echo "expected"
    od -c "$work/expected"
    exit 1
}
cmp -s "$administrators" "$work/administrators.before" || fail "the administrator's list changed"
[[ $(stat -c %u "$own_list") == 65534 ]] || fail "the user's list belongs to $(stat -c %u "$own_list")"

xsession_close "$window" "$pid" "$work/stderr"

# The same user's rousebeam-wake reads that list and wakes the new machine.
[[ $(as_user 65534 "$work/bin/rousebeam-wake" --list-path) == "$own_list" ]] ||
    fail "rousebeam-wake --list-path of user 65534"
"$probe" receive 127.0.0.1 5000 >"$work/datagrams" 2>"$work/probe_ready" &
probe_pid=$!
xsession_pids+=("$probe_pid")
for _ in $(seq 100); do
    [[ -s $work/probe_ready ]] && break
    sleep 0.05
done
[[ -s $work/probe_ready ]] || fail "the probe did not start"
as_user 65534 "$work/bin/rousebeam-wake" Office || fail "rousebeam-wake Office of user 65534"
for _ in $(seq 200); do
    [[ -s $work/datagrams ]] && break
    sleep 0.05
done
kill "$probe_pid" 2>/dev/null || true
wait "$probe_pid" 2>/dev/null || true
mac=001A2B3C4D5E
expected=FFFFFFFFFFFF
for _ in $(seq 16); do expected+=$mac; done
[[ $(head -n 1 "$work/datagrams") == *"$expected"* ]] || {
    echo "FAIL: captured datagrams:"
    cat "$work/datagrams"
    exit 1
}

# Another user has no list of their own and reads the administrator's.
[[ $(as_user 65533 "$work/bin/rousebeam-wake" --list-path) == "$administrators" ]] ||
    fail "rousebeam-wake --list-path of user 65533"
[[ $(as_user 65533 "$work/bin/rousebeam-wake" --list) == $'Lab\t00-11-22-33-44-55\t127.0.0.1' ]] ||
    fail "user 65533 does not see only the administrator's list"
status=0
message=$(as_user 65533 "$work/bin/rousebeam-wake" Office 2>&1) || status=$?
[[ $status == 1 && $message == "rousebeam-wake: Office: no machine named \"Office\" in $administrators" ]] ||
    fail "rousebeam-wake Office of user 65533: status $status, $message"
[[ ! -e $work/home-65533/.local ]] || fail "reading made user 65533 a list"
echo "PASS"
