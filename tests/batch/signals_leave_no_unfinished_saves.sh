#!/bin/sh
# probit-batch ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE while it saves
# several files at a time: it ends by that signal, as it always has (the exit
# status a shell sees is 128 plus the signal's number), and leaves no
# temporary file of an unfinished save behind. The signal is sent as soon as
# a temporary file is seen, while a save is under way; each is sent in a few
# runs.
#
# Usage: signals_leave_no_unfinished_saves.sh PROBIT-BATCH DATA-FILE WORK-FOLDER
batch=$1
example=$2
work=$3

rm -rf "$work"
mkdir -p "$work" || exit 1
i=0
while [ $i -lt 300 ]; do
    cp "$example" "$work/b$i.txt" || exit 1
    i=$((i + 1))
done

failed=0
# Whether a save is under way: a temporary file is there.
saving() {
    for file in "$work"/.*.tmp; do
        [ -e "$file" ] && return 0
    done
    return 1
}
left_behind() {
    find "$work" -name '*.tmp'
}
clean() {
    rm -f "$work"/b*-* "$work"/.*.tmp "$work/status"
}
check() {  # what was sent, the exit status seen, the status expected
    if [ "$2" != "$3" ]; then
        echo "$1: exit status $2, expected $3"
        failed=1
    fi
    left=$(left_behind)
    if [ -n "$left" ]; then
        echo "$1: left behind:"
        echo "$left"
        failed=1
    fi
}

for signal in INT:2 TERM:15 HUP:1; do
    name=${signal%%:*}
    number=${signal#*:}
    for round in 1 2 3; do
        clean
        # A shell starts a job in the background with SIGINT ignored; the
        # program is to meet each signal as a program run from a terminal does.
        env --default-signal="$name" "$batch" --jobs 8 "$work"/b*.txt >/dev/null 2>&1 &
        pid=$!
        while ! saving && kill -0 $pid 2>/dev/null; do :; done
        kill -s "$name" $pid
        wait $pid
        check "SIG$name, run $round" $? $((128 + number))
    done
done

# Standard output into a pipe whose reader ends after the first byte: the
# program's next write meets SIGPIPE.
for round in 1 2 3; do
    clean
    { env --default-signal=PIPE "$batch" --jobs 8 "$work"/b*.txt 2>/dev/null; echo $? >"$work/status"; } |
        head -c 1 >/dev/null
    check "SIGPIPE, run $round" "$(cat "$work/status")" 141
done

rm -rf "$work"
exit $failed
