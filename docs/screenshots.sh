#!/usr/bin/env bash
# Takes the README's screenshots of the real binary under Xvfb with a window manager, inside
# network and mount namespaces made here with hosts of their own (nothing reaches a real
# network; the resolver reads a hosts file): the main window with two saved machines, the
# first awake, the removal confirmation, the fill-in error and an error box; a wake of the
# sleeping one followed until it answers, and "Find machines" after its scan; then the window
# and its removal confirmation in German, Spanish and Japanese. Writes docs/*.png (window with
# its frame, no metadata, so unchanged pictures give unchanged files). Needs root.
#   docs/screenshots.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
docs=$(realpath "$(dirname "$0")")
for tool in Xvfb openbox xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps)" >&2; exit 1; }
done
if [[ -z ${SCREENSHOTS_INSIDE:-} ]]; then
    unshare -n -m --propagation private true 2>/dev/null ||
        { echo "needs root: the window looks at the network, here one of its own" >&2; exit 1; }
    exec unshare -n -m --propagation private env SCREENSHOTS_INSIDE=1 XSESSION_ISOLATED=1 \
        "$0" "$@"
fi
# shellcheck source=tests/ui/xsession.bash
source "$docs/../tests/ui/xsession.bash"
# shellcheck source=tests/support/host_namespaces.bash
source "$docs/../tests/support/host_namespaces.bash"
xsession_isolate "$0" "$@"  # the loopback interface up

# The office's network: the PC is up, the media server asleep until its wake, a printer.
hosts=()
net=$(mktemp -d)
use_hosts_file "$net" '127.0.0.1 localhost' '192.168.1.20 office-pc.lan' \
    '192.168.1.30 media-server.lan' '192.168.1.40 printer.lan'
ip link add lan0 address 02:00:00:00:00:01 type bridge
ip addr add 192.168.1.10/24 dev lan0
ip link set lan0 up
echo 250 >/proc/sys/net/ipv4/neigh/lan0/retrans_time_ms
# A machine of the office, its link down until told: name, MAC, address.
add_office_host() {
    add_host "$1" "$2" "ip addr add $3/24 dev eth0; ip link set eth0 up"
    ip link set "v$1" master lan0
}
add_office_host office 00:1a:2b:3c:4d:5e 192.168.1.20
add_office_host media 00:11:22:33:44:55 192.168.1.30
add_office_host printer 00:1b:a9:12:34:56 192.168.1.40
ip link set voffice up
ip link set vprinter up

xsession_start
work=$(mktemp -d)
trap 'kill "${hosts[@]}" 2>/dev/null; xsession_cleanup; rm -rf "$work" "$net"' EXIT
export XDG_RUNTIME_DIR=$work  # keeps Qt quiet about a missing runtime folder
xsession_logs+=("$work/stderr")
# The list lives beside the executable: a copy of the program in a folder of its own.
cp "$build/rousebeam" "$work/rousebeam"
printf '%s\n' "[Office PC]" "MAC=00-1A-2B-3C-4D-5E" "Subnet=192.168.1.255" \
    "[Media server]" "MAC=00:11:22:33:44:55" "Subnet=192.168.1.255" >"$work/rousebeam.ini"

keys() { timeout 10 xdotool key --clearmodifiers --delay 20 "$@"; }

# The window with its frame, once two captures in a row agree (the first paint may lag).
shoot() {  # window file
    local frame=$1 parent
    # The window manager's frame is the top-level ancestor below the root.
    while parent=$(xwininfo -children -id "$frame" | awk '/Parent window id:/ {print $4}') &&
        [[ $parent != "$(xwininfo -root | awk '/Window id:/ {print $4}')" ]]; do
        frame=$parent
    done
    import -window "$frame" "$work/previous.png"
    for _ in $(seq 20); do
        sleep 0.2
        import -window "$frame" "$work/current.png"
        cmp -s <(convert "$work/previous.png" rgb:-) <(convert "$work/current.png" rgb:-) && break
        mv "$work/current.png" "$work/previous.png"
    done
    convert "$work/current.png" -strip "$docs/$2"
    echo "wrote docs/$2"
}

"$work/rousebeam" 2>"$work/stderr" &
pid=$!
xsession_pids+=("$pid")
window=$(wait_for_window Rousebeam NORMAL)
timeout 10 xdotool windowactivate --sync "$window"
# Away from the caret's blinking: the focus on "Remove", the button the next shot uses. The
# status line says the first machine is awake once its check is back.
sleep 3
keys Tab Tab Tab Tab Tab
shoot "$window" main-window.png

keys Return
dialog=$(wait_for_window Confirm DIALOG)
shoot "$dialog" confirm-remove.png
press_until_gone "$dialog" Escape

# An empty MAC field: "Add/Update" asks for both texts, and "Wake" fails in decoding.
timeout 10 xdotool windowactivate --sync "$window"
keys shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a BackSpace Tab Tab Tab Return
dialog=$(wait_for_window Error DIALOG)
shoot "$dialog" fill-in-error.png
press_until_gone "$dialog" Return

timeout 10 xdotool windowactivate --sync "$window"
keys shift+Tab Return
dialog=$(wait_for_window Rousebeam DIALOG)
shoot "$dialog" error-box.png
press_until_gone "$dialog" Return

press_until_gone "$window" alt+F4

# The media server woken and followed until it answers; then "Find machines".
"$work/rousebeam" 2>"$work/stderr" &
pid=$!
xsession_pids+=("$pid")
window=$(wait_for_window Rousebeam NORMAL)
timeout 10 xdotool windowactivate --sync "$window"
keys ctrl+a
timeout 10 xdotool type --delay 30 Media
sleep 6
keys Tab Tab Tab Return
# Its network card answers a few seconds after the wake.
sleep 4
ip link set vmedia up
sleep 10
shoot "$window" wake-followed.png
keys shift+Tab shift+Tab shift+Tab shift+Tab space
dialog=$(wait_for_window "Find machines" DIALOG)
sleep 8
timeout 10 xdotool windowactivate --sync "$dialog"
keys Down
shoot "$dialog" find-machines.png
press_until_gone "$dialog" Escape
press_until_gone "$window" alt+F4

# The program's dialog, found by its process rather than by its title in another language.
wait_for_dialog() {  # pid
    local id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
            [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) == *_NET_WM_WINDOW_TYPE_DIALOG* ]] &&
                { echo "$id"; return; }
        done
        sleep 0.1
    done
    echo "FAIL: no dialog of process $1" >&2
    exit 1
}

# The window and the question in three languages, Qt's Yes and No among them.
for locale in de_DE es_ES ja_JP; do
    LANGUAGE='' LC_ALL=$locale.UTF-8 "$work/rousebeam" 2>"$work/stderr" &
    pid=$!
    xsession_pids+=("$pid")
    window=$(wait_for_window Rousebeam NORMAL)
    timeout 10 xdotool windowactivate --sync "$window"
    keys Tab Tab Tab Tab Tab
    shoot "$window" "main-window-${locale%%_*}.png"
    keys Return
    dialog=$(wait_for_dialog "$pid")
    shoot "$dialog" "confirm-remove-${locale%%_*}.png"
    press_until_gone "$dialog" Escape
    press_until_gone "$window" alt+F4
    xsession_await_exit "$pid" 300 || { echo "FAIL: the program did not end"; exit 1; }
done
