#!/usr/bin/env bash
# Starts the program as a user's desktop does: on a screen with a window
# manager. The main window must be the active window, in front of the dark
# background, with the keyboard focus in the number of doses; the background
# fills the rest of the screen and has no entry of its own in a taskbar.
#   start_on_desktop.sh PROGRAM SCREEN-PIXEL
# Exits 77 (skipped) where Xvfb, openbox or xdotool cannot run.
set -uo pipefail
program=$1
screen_pixel=$2
source "$(dirname "$0")/desktop_session.sh"

StartDesktop
StartProgram "$program"

active=$(xdotool getactivewindow getwindowname 2>/dev/null)
[ "$active" = "Probit Analysis" ] || fail "the active window is '$active', not the main window"

centre=$("$screen_pixel") || fail "cannot read the screen"
[ "$centre" != "0 0 128" ] || fail "the screen's centre shows the background's dark blue, not the main window"
echo "centre of the screen: $centre"
# Around the main window the background fills the screen in its dark blue.
for corner in "2 2" "1597 997"; do
    pixel=$("$screen_pixel" $corner) || fail "cannot read the screen"
    [ "$pixel" = "0 0 128" ] || fail "the screen at $corner shows $pixel, not the background's dark blue"
done

# A taskbar or a pager lists the program once: of the window manager's
# clients, every one but the main window (the background among them) asks to
# be left out of both.
background=
for id in $(xprop -root _NET_CLIENT_LIST | grep -oE '0x[0-9a-f]+'); do
    state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
    if [ "$((id))" -eq "$((main_window))" ]; then
        grep -q SKIP_TASKBAR <<<"$state" && fail "the main window is left out of the taskbar"
        continue
    fi
    grep -q _NET_WM_STATE_BELOW <<<"$state" && background=$id
    for skip in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
        grep -q "$skip" <<<"$state" ||
            fail "window $id ('$(xdotool getwindowname "$id")') lacks $skip: $state"
    done
done
[ -n "$background" ] || fail "the background is not among the window manager's clients"
echo "only the main window is listed for a taskbar"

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
pixel=$("$screen_pixel" 2 2) || fail "cannot read the screen"
[ "$pixel" = "0 0 128" ] || fail "after the dialog and the click the background shows $pixel, not its dark blue"
echo "the main window is shown, active and takes the keys"
