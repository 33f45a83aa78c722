#!/usr/bin/env bash
# Starts the program as a user's desktop does: on a screen with a window
# manager. The main window must be the active window, in front of the dark
# background, with the keyboard focus in the number of doses.
#   start_on_desktop.sh PROGRAM SCREEN-PIXEL
# Exits 77 (skipped) where Xvfb, openbox or xdotool cannot run.
set -uo pipefail
program=$1
screen_pixel=$2
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done

workdir=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT

# A free display of our own: Xvfb writes the number it took.
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$workdir/display" ] && break; sleep 0.1; done
[ -s "$workdir/display" ] || skip "Xvfb did not start: $(cat "$workdir/xvfb.log")"
export DISPLAY=":$(head -n1 "$workdir/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up once it names itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "${pids[1]}" 2>/dev/null || break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    skip "openbox did not start: $(cat "$workdir/openbox.log")"

ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$program" >"$workdir/program.log" 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Probit Analysis$' | head -n1)
[ -n "$window" ] || fail "the main window did not appear; $(cat "$workdir/program.log")"
sleep 1

active=$(xdotool getactivewindow getwindowname 2>/dev/null)
[ "$active" = "Probit Analysis" ] || fail "the active window is '$active', not the main window"

centre=$("$screen_pixel") || fail "cannot read the screen"
[ "$centre" != "0 0 128" ] || fail "the screen's centre shows the background's dark blue, not the main window"
echo "centre of the screen: $centre"

# Keys typed at once reach the number of doses: 12 and Enter open the file dialog.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 12
xdotool key Return
dialog=$(timeout 15 xdotool search --sync --onlyvisible --name '^Open$' | head -n1)
[ -n "$dialog" ] || fail "keys typed at start-up did not reach the number of doses"

# A click on the background leaves the program's windows in front.
xdotool key Escape
sleep 0.5
xdotool mousemove 5 5 click 1
sleep 0.5
active=$(xdotool getactivewindow getwindowname 2>/dev/null)
[ "$active" = "Probit Analysis" ] || fail "after a click on the background the active window is '$active'"
centre=$("$screen_pixel") || fail "cannot read the screen"
[ "$centre" != "0 0 128" ] || fail "a click on the background hid the main window"
echo "the main window is shown, active and takes the keys"
