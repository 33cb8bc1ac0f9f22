#!/usr/bin/env bash
# Where the real binary's window opens, under Xvfb with a window manager, on screens of several
# sizes and at several scales: the whole frame on the screen, at the designed position where it
# fits there, else moved just enough (a frame larger than the screen keeps its top-left on it).
#   placement.sh CASE PROGRAM
# The scale comes from Qt's own variables, given to the program here.
set -euo pipefail
case_name=$1
program=$2

# case: screen size, Qt's variable, device pixels per designed pixel, and maybe
#   second=WIDTHxHEIGHT  a second X screen, which the window opens on and is checked against
#   margins=TOP:LEFT     device pixels at the screen's top and left edges that the window
#                        manager keeps free, as it would for panels (at most half the screen)
#   framed-late          the window manager starts only once the window is mapped, as when
#                        it frames the window after the program's last look at the frame
case $case_name in
fits) cases=(1024x768 QT_SCALE_FACTOR=1 1) ;;
fits-scaled) cases=(2560x1600 QT_SCALE_FACTOR=2 2) ;;
fits-fractional) cases=(1280x800 QT_SCALE_FACTOR=1.5 1.5) ;;
scale-2) cases=(1280x800 QT_SCALE_FACTOR=2 2) ;;
font-dpi-192) cases=(1280x800 QT_FONT_DPI=192 2) ;;
larger-than-screen) cases=(640x480 QT_SCALE_FACTOR=3 3) ;;
# The window itself would fit at the designed place; with its title bar it does not.
frame-overflows) cases=(1024x500 QT_SCALE_FACTOR=1 1) ;;
taller-than-screen) cases=(800x140 QT_SCALE_FACTOR=1 1) ;;
# Larger than the usable area, so pushed against its top and left edges, title bar and all.
against-panels) cases=(600x280 QT_SCALE_FACTOR=1 1 margins=140:300) ;;
against-panels-scaled) cases=(1200x540 QT_SCALE_FACTOR=2 2 margins=270:600) ;;
# Pushed against the top and left edges, and framed only afterwards: the frame stays there.
framed-late) cases=(300x120 QT_SCALE_FACTOR=1 1 framed-late) ;;
# The window fits the first screen at the designed place, but opens on the second.
second-screen) cases=(2560x1600 QT_SCALE_FACTOR=2 2 second=1024x600) ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
screen=${cases[0]}
variable=${cases[1]}
scale=${cases[2]}
second_screen=
margin_top=0
margin_left=0
framed_late=
for extra in "${cases[@]:3}"; do
    case $extra in
    second=*) second_screen=${extra#second=} ;;
    margins=*) IFS=: read -r margin_top margin_left <<<"${extra#margins=}" ;;
    framed-late) framed_late=1 ;;
    esac
done

# shellcheck source=tests/ui/xsession.bash
source "$(dirname "$0")/xsession.bash"
xsession_require Xvfb openbox xdotool xprop xwininfo
xsession_isolate "$0" "$@"
xsession_stderr_log
xsession_screen=$screen
xsession_second_screen=$second_screen
xsession_late_window_manager=$framed_late
if ((margin_top || margin_left)); then
    openbox_config=$(mktemp)
    xsession_files+=("$openbox_config")
    sed -e "/<margins>/,/<\/margins>/{s|<top>0<|<top>$margin_top<|;s|<left>0<|<left>$margin_left<|}" \
        /etc/xdg/openbox/rc.xml >"$openbox_config"
    xsession_openbox_config=$openbox_config
fi
xsession_start
if [[ -n $second_screen ]]; then
    # The program and every look at its window on the second screen.
    DISPLAY=$DISPLAY.1
    screen=$second_screen
fi

env "$variable" "$program" 2>"$stderr_file" &
xsession_pids+=($!)
window=$(wait_for_window Rousebeam NORMAL)
[[ -z $framed_late ]] || xsession_start_window_manager

screen_width=${screen%x*}
screen_height=${screen#*x}
# The designed frame corner in device pixels, rounded as Qt rounds.
designed_x=$(awk -v s="$scale" 'BEGIN { printf "%d", 343 * s + 0.5 }')
designed_y=$(awk -v s="$scale" 'BEGIN { printf "%d", 360 * s + 0.5 }')
# Qt knows the frame only to a logical pixel, and a moved frame may keep that much more room.
slack=$(awk -v s="$scale" 'BEGIN { printf "%d", 2 * s + 1 }')

# The frame's corner and size, from the window's place and the window manager's extents.
measure() {
    local info extents left right top bottom
    info=$(xwininfo -id "$window")
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
    [[ $extents == *=* ]] || return 1
    IFS=', ' read -r left right top bottom <<<"${extents#*= }"
    x=$(($(awk '/Absolute upper-left X/ { print $NF }' <<<"$info") - left))
    y=$(($(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info") - top))
    width=$(($(awk '/Width:/ { print $NF }' <<<"$info") + left + right))
    height=$(($(awk '/Height:/ { print $NF }' <<<"$info") + top + bottom))
}

# Where one axis of the frame may be: the designed place where the frame fits in the usable
# area (give or take Qt's rounding), else just inside its far edge, else at its near edge.
axis_ok() {  # start size designed usable-start usable-end
    local start=$1 size=$2 designed=$3 near=$4 far=$5
    ((start >= near)) || return 1
    if ((size > far - near || designed < near)); then
        ((start - near <= slack))
    elif ((designed + size <= far)); then
        ((start - designed <= 1 && designed - start <= 1))
    else
        ((start + size <= far && far - (start + size) <= slack))
    fi
}

# The window settles once it has been placed again with its frame.
for _ in $(seq 100); do
    if measure && axis_ok "$x" "$width" "$designed_x" "$margin_left" "$screen_width" &&
        axis_ok "$y" "$height" "$designed_y" "$margin_top" "$screen_height"; then
        echo "PASS: $case_name: frame ${width}x${height} at $x,$y on $screen" \
            "(designed $designed_x,$designed_y)"
        exit 0
    fi
    sleep 0.05
done
echo "FAIL: $case_name: frame ${width:-?}x${height:-?} at ${x:-?},${y:-?} on $screen" \
    "(designed $designed_x,$designed_y, $variable)"
cat "$stderr_file"
exit 1
