# Sourced by the desktop tests: a virtual screen of their own with the openbox
# window manager, and the program started on it as a user's desktop does.
#   StartDesktop [WxH]       Xvfb (1600x1000 unless given), a session bus and openbox; skips
#                            (exit 77) where they cannot run
#   StartProgram PROGRAM     starts it and waits for the main window; sets $program_pid
#   ActiveWindowIs NAME      waits up to 10 s until the window of this name is active and has the focus
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

for tool in Xvfb openbox xdotool xprop dbus-daemon; do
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

StartDesktop() {
    # A free display of our own: Xvfb writes the number it took. It does not
    # start afresh when its last client leaves (-noreset): the checks below
    # come and go, and a client that connects while it starts afresh is
    # refused (under load, openbox then "Failed to open the display").
    exec 3>"$workdir/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1600x1000}x24" -nolisten tcp -noreset >"$workdir/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$workdir/display" ] && break; sleep 0.1; done
    [ -s "$workdir/display" ] || skip "Xvfb did not start: $(cat "$workdir/xvfb.log")"
    export DISPLAY=":$(head -n1 "$workdir/display")"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb

    # A session bus, as a desktop has. Without one, Qt's connection to it
    # forks a process off one of the program's threads to start one
    # (dbus-launch); under AddressSanitizer that process can hang before it
    # starts it, on a lock of the sanitizer's allocator that another thread
    # held at the fork, and keep the program waiting: its window then never
    # appears, and the hung process outlives the test.
    exec 4>"$workdir/bus"
    dbus-daemon --session --nofork --print-address=4 >"$workdir/dbus.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$workdir/bus" ] && break; sleep 0.1; done
    [ -s "$workdir/bus" ] || skip "dbus-daemon did not start: $(cat "$workdir/dbus.log")"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$workdir/bus")

    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    pids+=($!)
    local wm_pid=$!
    # The window manager is up once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        skip "openbox did not start: $(cat "$workdir/openbox.log")"
}

StartProgram() {
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$1" >"$workdir/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
    main_window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Probit Analysis$' | head -n1)
    [ -n "$main_window" ] || fail "the main window did not appear; $(cat "$workdir/program.log")"
    sleep 1
}

ActiveWindowIs() {
    # Active for the window manager, and holding the keyboard's focus: keys
    # typed before the focus has come go to the window that had it.
    local active= focused=
    for _ in $(seq 100); do
        active=$(xdotool getactivewindow getwindowname 2>/dev/null)
        focused=$(xdotool getwindowfocus getwindowname 2>/dev/null)
        [ "$active" = "$1" ] && [ "$focused" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the active window is '$active' and the focus is in '$focused', not in '$1'"
}
