#!/usr/bin/env bash
# A 1280 x 720 desktop with a panel of 40 pixels along its foot: the main
# window and the large graphs window, frames and title bars included, lie in
# the free area above the panel.
#   fit_small_desktop.sh PROGRAM
# Exits 77 (skipped) where Xvfb, openbox or xdotool cannot run.
set -uo pipefail
program=$1
source "$(dirname "$0")/desktop_session.sh"
command -v xmessage >/dev/null || skip "xmessage is not installed (scripts/install-deps installs x11-utils)"

StartDesktop 1280x720

# The panel: a window that keeps the screen's lowest 40 pixels for itself.
xmessage -geometry 1280x40+0+680 -name panel panel >"$workdir/panel.log" 2>&1 &
pids+=($!)
panel=$(timeout 15 xdotool search --sync --onlyvisible --name '^panel$' | head -n1)
[ -n "$panel" ] || fail "the panel did not appear: $(cat "$workdir/panel.log")"
xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c \
    -set _NET_WM_STRUT_PARTIAL "0,0,0,40,0,0,0,0,0,0,0,1279"
for _ in $(seq 50); do
    xprop -root _NET_WORKAREA | grep -q '= 0, 0, 1280, 680' && break
    sleep 0.1
done
xprop -root _NET_WORKAREA | grep -q '= 0, 0, 1280, 680' ||
    fail "the window manager did not leave the panel its room: $(xprop -root _NET_WORKAREA)"

# The frame of a window (title bar and border) lies in the free area 1280 x 680,
# at the latest 5 s after it was shown (it is fitted once it stands in its frame).
ClientGeometry() {  # sets X, Y (on the screen), WIDTH and HEIGHT of the window's client area
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}
InFreeArea() {
    local window=$1 name=$2 x y width height extents left right top bottom
    for _ in $(seq 50); do
        ClientGeometry "$window"
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
        IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
        x=$((X - left)) y=$((Y - top))
        width=$((WIDTH + left + right)) height=$((HEIGHT + top + bottom))
        if [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1280 ] &&
            [ $((y + height)) -le 680 ]; then
            echo "$name: frame ${width}x${height} at $x,$y"
            return 0
        fi
        sleep 0.1
    done
    fail "$name (frame ${width}x${height} at $x,$y) does not lie in the free area 1280x680 above the panel"
}

StartProgram "$program"
InFreeArea "$main_window" "the main window"

# The example (Enter three times), then "L" by the keyboard: three Tabs on
# from "Mortality-dose", which has the focus after a Run.
xdotool key Return; sleep 0.3; xdotool key Return; sleep 0.3; xdotool key Return; sleep 1
xdotool key Tab Tab Tab Return
ActiveWindowIs "Large graphs"
large=$(xdotool getactivewindow)
InFreeArea "$large" "the large graphs window"
echo "both windows fit the free area of the small desktop"
