#!/bin/bash
# Waiting costs nothing: while a set-up question or an error box is open,
# the program sleeps as it does when paused, instead of waking for a tick
# every millisecond; once the window is closed, the ticks come again.
# Counted are the times the program's main thread went to sleep
# (voluntary context switches) in 2 s: a 1 ms tick makes about 1800.
#
# Usage: idle_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=$(readlink -f "${1:?usage: idle_test.sh path/to/planetenschleifen}")
MOST=40

sleeps() {
    awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$E2E_PROGRAM_PID/task/$E2E_PROGRAM_PID/status"
}

# Prints how often the main thread slept in 2 s.
sleeps_in_2s() {
    local before
    before=$(sleeps)
    sleep 2
    echo $(($(sleeps) - before))
}

check_quiet() {
    local what=$1 n
    n=$(sleeps_in_2s)
    e2e_check "$what: the main thread woke $n times in 2 s, at most $MOST" [ "$n" -le "$MOST" ]
}

e2e_start_xvfb 1024x768

# ---- the first question, then the set-up goes on
e2e_start_program "$exe"
main=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
dialog=$(e2e_wait_window Eingabe 30) || e2e_fail "no question"
sleep 0.5
check_quiet "question open"
# The proposals: geocentric Mars, running freely.
for i in $(seq 7); do
    e2e_focus "$(xdotool search --onlyvisible --name '^Eingabe$' | head -n 1)"
    e2e_key Return
    sleep 0.3
done
e2e_screenshot "$E2E_DIR/set-up.png"
e2e_check "after the questions the demonstration runs" e2e_moves "$E2E_DIR/set-up.png" 5
e2e_focus "$main"
e2e_key p
sleep 0.5
check_quiet "paused"
e2e_key ctrl+c
e2e_check_exit "Ctrl+C ends the program" 20

# ---- an error box: a snapshot in a folder deleted under the program
work=$E2E_DIR/work
mkdir "$work"
e2e_start_program -C "$work" "$exe" Marsgeozentrisch
main=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
rmdir "$work"
sleep 1
e2e_focus "$main"
e2e_key s
box=$(e2e_wait_message_box "$main")
e2e_check "a message box" [ -n "$box" ]
sleep 0.5
check_quiet "error box open"
e2e_focus "$box"
e2e_key Return
e2e_wait_boxes_closed "$main"
e2e_screenshot "$E2E_DIR/box-closed.png"
e2e_check "after the box the demonstration runs on" e2e_moves "$E2E_DIR/box-closed.png" 5
e2e_focus "$main"
e2e_key ctrl+c
e2e_check_exit "Ctrl+C ends the program" 20
e2e_no_sanitizer_report "idle"

e2e_finish
