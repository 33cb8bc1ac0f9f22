# An X session of its own for scripts that drive the real binary: Xvfb with a small window
# manager, and waits on windows with deadlines. Sourced, never run:
#   source tests/ui/xsession.bash
#   xsession_screen=WIDTHxHEIGHT      the screen's size, if not 1024x768; before xsession_start
#   xsession_second_screen=WIDTHxHEIGHT   also a second X screen (DISPLAY.1), with a window
#                                     manager of its own; before xsession_start
#   xsession_openbox_config=FILE      the window manager's configuration; before xsession_start
#   xsession_late_window_manager=1    no window manager yet; before xsession_start, and then
#   xsession_start_window_manager     starts it, say once a window is mapped
#   xsession_start                    exports DISPLAY and HOME, a fresh folder (without
#                                     XDG_DATA_HOME); ends the session on exit
#   xsession_list FOLDER              the list that the programs in FOLDER read and save with
#                                     that HOME (its folder made): beside them, or the user's
#                                     own in a packaged build (ROUSEBEAM_TEST_PACKAGED=1)
#   xsession_pids+=(PID)              also ended on exit
#   xsession_files+=(FILE)            removed on exit (after the logs are no longer needed)
#   xsession_logs+=(FILE)             printed when a wait fails
#   xsession_require TOOL...          skips the test (77) when one is not installed
#   xsession_stderr_log               a file for the program's standard error, in the logs
#   xsession_close WINDOW PID ERRORS  closes the window by alt+F4; the program must end with 0
# Callers that want their own X server per test re-exec themselves under `unshare -n` first
# (see xsession_isolate): X's abstract sockets live in the network namespace.

xsession_screen=1024x768
xsession_second_screen=
xsession_openbox_config=
xsession_late_window_manager=
xsession_display=
xsession_wm_log=
xsession_pids=()
xsession_files=()
xsession_logs=()
xsession_xvfb=
xsession_home=

xsession_require() {  # tool...
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# Sets stderr_file to a new file that is printed when a wait fails and removed on exit.
xsession_stderr_log() {
    stderr_file=$(mktemp)
    xsession_files+=("$stderr_file")
    xsession_logs+=("$stderr_file")
}

# Runs the calling script again in a network namespace of its own where allowed, with the
# loopback interface up, so parallel tests never reach each other's X server or port.
xsession_isolate() {  # "$0" "$@" of the caller
    if [[ -z ${XSESSION_ISOLATED:-} ]] && unshare -n true 2>/dev/null; then
        XSESSION_ISOLATED=1 exec unshare -n "$@"
    fi
    if [[ -n ${XSESSION_ISOLATED:-} ]] && command -v ip >/dev/null; then
        ip link set lo up 2>/dev/null || true
    fi
}

# Waits up to tries times 50 ms for the process to end; fails when it is still running.
xsession_await_exit() {  # pid tries
    local _
    for _ in $(seq "$2"); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.05
    done
    ! kill -0 "$1" 2>/dev/null
}

xsession_cleanup() {
    local pid
    for pid in "${xsession_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [[ -n $xsession_xvfb ]]; then
        # Xvfb may take SIGTERM on a thread that does not wake its main loop: give it a moment.
        kill "$xsession_xvfb" 2>/dev/null || true
        xsession_await_exit "$xsession_xvfb" 20 || kill -KILL "$xsession_xvfb" 2>/dev/null || true
    fi
    wait 2>/dev/null || true
    rm -f "${xsession_files[@]}"
    [[ -z $xsession_home ]] || rm -rf "$xsession_home"
}

xsession_list() {  # folder
    if [[ ${ROUSEBEAM_TEST_PACKAGED:-} == 1 ]]; then
        mkdir -p "$HOME/.local/share/rousebeam"
        echo "$HOME/.local/share/rousebeam/rousebeam.ini"
    else
        echo "$1/rousebeam.ini"
    fi
}

# Waits until the window manager of the screen says that it can activate windows.
xsession_await_window_manager() {  # display
    local try supported
    for ((try = 0; ; try++)); do
        supported=$(xprop -display "$1" -root _NET_SUPPORTED 2>/dev/null || true)
        [[ $supported == *_NET_ACTIVE_WINDOW* ]] && return
        if ((try == 200)); then
            echo "FAIL: the window manager did not start on $1"
            cat "${xsession_logs[@]}"
            exit 1
        fi
        sleep 0.05
    done
}

xsession_start() {
    local display_file xvfb_log wm_log try screens
    display_file=$(mktemp)
    xvfb_log=$(mktemp)
    wm_log=$(mktemp)
    xsession_files+=("$display_file" "$xvfb_log" "$wm_log")
    xsession_logs+=("$wm_log" "$xvfb_log")
    trap xsession_cleanup EXIT
    # No test reaches the real user's list, or another test's: a packaged build keeps it in
    # the home.
    xsession_home=$(mktemp -d)
    export HOME=$xsession_home
    unset XDG_DATA_HOME
    screens=(-screen 0 "${xsession_screen}x24")
    [[ -z $xsession_second_screen ]] || screens+=(-screen 1 "${xsession_second_screen}x24")
    # A display number of this process's own: Xvfb names files such as its compiled keymap
    # after it. -noreset: the server must not restart when a short-lived client such as
    # xprop leaves, or a client connecting meanwhile is refused.
    Xvfb ":$((1000 + $$ % 50000))" -displayfd 3 "${screens[@]}" \
        -nolisten tcp -noreset 3>"$display_file" 2>"$xvfb_log" &
    xsession_xvfb=$!
    for ((try = 0; ; try++)); do
        [[ -s $display_file ]] && break
        if ((try == 200)); then
            echo "FAIL: Xvfb did not start"
            cat "$xvfb_log"
            exit 1
        fi
        sleep 0.05
    done
    DISPLAY=:$(<"$display_file")
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM

    xsession_display=$DISPLAY
    xsession_wm_log=$wm_log
    [[ -n $xsession_late_window_manager ]] || xsession_start_window_manager
}

xsession_start_window_manager() {
    local openbox=(openbox --sm-disable)
    [[ -z $xsession_openbox_config ]] || openbox+=(--config-file "$xsession_openbox_config")
    # A window manager manages one X screen.
    DISPLAY=$xsession_display "${openbox[@]}" >"$xsession_wm_log" 2>&1 &
    xsession_pids+=($!)
    if [[ -n $xsession_second_screen ]]; then
        DISPLAY=$xsession_display.1 "${openbox[@]}" >>"$xsession_wm_log" 2>&1 &
        xsession_pids+=($!)
        xsession_await_window_manager "$xsession_display.1"
    fi
    # Windows are activated through the window manager, so wait until it says it can.
    xsession_await_window_manager "$xsession_display"
}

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
        cat "${xsession_logs[@]}"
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

# Closes the program's window as a user does; its standard error (the file) is printed, and
# the test fails unless the program ends with status 0.
xsession_close() {  # window pid stderr_file
    local status=0
    press_until_gone "$1" alt+F4
    xsession_await_exit "$2" 300 || { echo "FAIL: the program did not end"; exit 1; }
    wait "$2" || status=$?
    cat "$3"
    [[ $status == 0 ]] || { echo "FAIL: exit status $status, expected 0"; exit 1; }
}
