#!/bin/bash
# The left arrow held down for 2 s in a run preset by "Marsgeozentrisch",
# the keyboard repeating it 40 times a second: the steps slow down to one
# every 3.2 s and no further, and the program still answers.
#
# 1. Esc after the held arrow ends the preset run within 8 s: the repeats
#    have not piled up in the key buffer before it.
# 2. Ctrl+C in the middle of such a slow step ends the program at once,
#    not when the step's wait is over.
#
# Usage: hold_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=$(readlink -f "${1:?usage: hold_test.sh path/to/planetenschleifen}")

e2e_start_xvfb 1024x768
# The first repeat after 150 ms, then 40 a second.
xset r rate 150 40

start_run() {
    e2e_start_program "$exe" Marsgeozentrisch
    wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
    sleep 1
    e2e_focus "$wid"
}

hold_left() {
    xdotool keydown Left
    sleep 2
    xdotool keyup Left
}

now() {
    date +%s.%N
}

# ---- 1: Esc after the held arrow
start_run
hold_left
e2e_key Escape
rc=0
e2e_wait_exit 8 || rc=$?
e2e_check_eq "Esc after holding the left arrow: the run ends within 8 s, exit code" 0 "$rc"
e2e_no_sanitizer_report "Esc"

# ---- 2: Ctrl+C as a slow step has begun
start_run
hold_left
e2e_screenshot "$E2E_DIR/held.png"
e2e_check "a step follows the held arrow within 8 s" e2e_moves "$E2E_DIR/held.png" 8
t0=$(now)
e2e_key ctrl+c
rc=0
e2e_wait_exit 10 || rc=$?
t1=$(now)
e2e_check_eq "Ctrl+C in a slow step: exit code" 0 "$rc"
e2e_check "Ctrl+C in a slow step ends the program within 1.5 s (took $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }') s)" \
    awk -v a="$t0" -v b="$t1" 'BEGIN { exit !(b - a <= 1.5) }'
e2e_no_sanitizer_report "Ctrl+C"

e2e_finish
