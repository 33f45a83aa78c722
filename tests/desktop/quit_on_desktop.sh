#!/usr/bin/env bash
# The way out of the program on a desktop with a window manager: "Quit" shows
# the closing notice in front; its close box brings back the main window; "OK"
# leads to the dedication, whose button ends the program.
#   quit_on_desktop.sh PROGRAM
# Exits 77 (skipped) where Xvfb, openbox or xdotool cannot run.
set -uo pipefail
program=$1
source "$(dirname "$0")/desktop_session.sh"

StartDesktop
StartProgram "$program"

# "Quit" lies at (1122, 544) in the main window: the frame below the chart
# starts at (440, 520), the button at (656, 10) in it, 53 x 28 pixels.
ClickQuit() { xdotool mousemove --window "$main_window" 1122 544 click 1; }

ClickQuit
ActiveWindowIs "Closing notice"
# The window manager closes the window that has the focus on Alt+F4. Now and
# then, on a loaded machine, it lets the first press go by while it is still
# busy with the window it has just framed; a user presses again, and so does
# this test, once.
xdotool key alt+F4
for _ in $(seq 50); do
    [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "Probit Analysis" ] && break
    sleep 0.1
done
if [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" != "Probit Analysis" ]; then
    echo "the first Alt+F4 went by; pressing it again"
    xdotool key alt+F4
fi
ActiveWindowIs "Probit Analysis"
echo "the closing notice's close box brought back the main window"

ClickQuit
ActiveWindowIs "Closing notice"
xdotool key Return  # "OK" has the focus
ActiveWindowIs "Dedication"
xdotool key Return  # the dedication's button
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after the dedication's button"
wait "$program_pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status; $(cat "$workdir/program.log")"
echo "Quit, OK and the dedication's button ended the program"
