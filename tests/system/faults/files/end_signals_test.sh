#!/bin/bash
# The end signals of a session (SIGTERM, SIGHUP, SIGINT, SIGQUIT) sent to the real
# program. Each must end it as every other end does: exit code 0, no hidden
# temporary file left beside the snapshots, every snapshot a whole picture.
#
# First while snapshots are written one after another: a run preset by
# "Marsgeozentrisch" at top speed gets a stream of "s", and the signal comes
# at a random moment of it, many times over. Then at the quiet moments: the
# first question open, a message box open, the demonstration paused, and a
# step held for seconds after the speed was slowed right down.
#
# Usage: end_signals_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=${1:?usage: end_signals_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")
start=$(date +%s)
ROUNDS=${E2E_SIGNAL_ROUNDS:-8}  # per signal

# The largest picture a snapshot writes, so that writing takes its longest.
W=1280
H=1024
e2e_start_xvfb ${W}x$H

hidden_files() {
    find "$1" -maxdepth 1 -name '.gif-*' -printf '%P\n' | sort | tr '\n' ' '
}

# Snapshots in FOLDER that do not decode as a whole screen.
broken_snapshots() {
    local f
    for f in "$1"/planetenschleifen*.gif; do
        [ -e "$f" ] || continue
        [ "$(identify -regard-warnings -format '%m %wx%h' gif:- <"$f" 2>&1)" = "GIF ${W}x$H" ] || basename "$f"
    done
}

# Sends SIGNAL and checks the end. WHAT names the case.
end_by() {
    local what=$1 signal=$2 rc=0
    kill -s "$signal" "$E2E_PROGRAM_PID"
    e2e_wait_exit 20 || rc=$?
    e2e_check_eq "$what: exit code after SIG$signal" 0 "$rc"
    [ "$rc" != 124 ] || e2e__stop_pid "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=""
    e2e_no_sanitizer_report "$what"
}

start_in() {
    local folder=$1
    shift
    e2e_start_program -C "$folder" "$exe" "$@"
    main_wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
    e2e_focus "$main_wid"
}

# ===================== while snapshots are written =====================

round=0
snapshots=0
for signal in TERM HUP INT QUIT; do
    for i in $(seq "$ROUNDS"); do
        round=$((round + 1))
        folder="$E2E_DIR/round-$round"
        mkdir "$folder"
        start_in "$folder" Marsgeozentrisch
        # Seven right arrows take the pause after a step from 200 ms to 1 ms.
        e2e_key Right Right Right Right Right Right Right
        xdotool key --delay 10 --repeat 200 --repeat-delay 10 s 2>/dev/null &
        keys=$!
        for t in $(seq 100); do
            [ -e "$folder/planetenschleifen0.gif" ] && break
            sleep 0.1
        done
        # Any moment within the next half second of the stream.
        sleep "0.$(printf %03d $((RANDOM % 500)))"
        end_by "round $round" "$signal"
        kill "$keys" 2>/dev/null
        wait "$keys" 2>/dev/null
        e2e_check_eq "round $round: no temporary file left" "" "$(hidden_files "$folder")"
        e2e_check_eq "round $round: every snapshot whole" "" "$(broken_snapshots "$folder" | tr '\n' ' ')"
        made=$(find "$folder" -maxdepth 1 -name 'planetenschleifen*.gif' | wc -l)
        snapshots=$((snapshots + made))
    done
done
e2e_log "$round rounds, $snapshots snapshots written before the signals"
e2e_check "snapshots were being written when the signals came" e2e_at_least "$snapshots" "$round"

# ===================== at quiet moments =====================

quiet="$E2E_DIR/quiet"
mkdir "$quiet"

# The first question of the set-up, nothing drawn yet.
start_in "$quiet"
for t in $(seq 100); do
    e2e_question_open && break
    sleep 0.1
done
e2e_check "a question is open" e2e_question_open
end_by "question open" TERM

# A message box: the program's folder is deleted, so no snapshot can be made.
gone="$E2E_DIR/gone"
mkdir "$gone"
start_in "$gone" Marsgeozentrisch
rmdir "$gone"
sleep 1
e2e_key s
box=$(e2e_wait_message_box "$main_wid")
e2e_check "a message box" [ -n "$box" ]
end_by "message box open" HUP

# Paused: no tick runs until a key comes.
start_in "$quiet" Marsgeozentrisch
sleep 1
e2e_key p
sleep 0.5
end_by "paused" INT

# Slowed right down: one step per key, each held twice as long as the one
# before; 7 s after the keys the step held for 200 ms x 2^5 = 6.4 s is under
# way, and the signal must not wait for its end.
start_in "$quiet" Marsgeozentrisch
sleep 1
e2e_key Left Left Left Left Left Left
sleep 7
sent=$(date +%s%N)
end_by "a long hold" TERM
e2e_check "a long hold: ended within 3 s" [ $((($(date +%s%N) - sent) / 1000000)) -lt 3000 ]

e2e_check_eq "quiet moments: no temporary file left" "" "$(hidden_files "$quiet")"
e2e_log "took $(($(date +%s) - start)) s"
e2e_finish
