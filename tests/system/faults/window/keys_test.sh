#!/bin/bash
# Keys that type a character only on a real X server, in a single-step run
# ("MarsBerechnung"), where every key code in the buffer draws one step and
# nothing else does: Shift+Tab must give a code (a step, like Tab), and
# Ctrl+Space, whose character is NUL, must give none (no step), since the
# key buffer's 0 means "no key".
#
# Usage: keys_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=$(readlink -f "${1:?usage: keys_test.sh path/to/planetenschleifen}")
work="$E2E_DIR/work"
mkdir "$work"

e2e_start_xvfb 1024x768
e2e_start_program -C "$work" "$exe" MarsBerechnung
wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
e2e_focus "$wid"

still="$E2E_DIR/still.png"
e2e_settled "$still" 20 0.5 || e2e_fail "single-step mode does not hold the screen still"

# KEY must draw a step (yes) or must not (no).
expect_step() {
    local key=$1 want=$2 got=no
    e2e_settled "$still" 20 0.5 || e2e_fail "the screen does not hold still before $key"
    e2e_key "$key"
    e2e_moves "$still" 3 && got=yes
    e2e_check_eq "a step after $key" "$want" "$got"
}

expect_step Tab yes
expect_step shift+Tab yes
expect_step ctrl+space no
# Whatever Ctrl+Space left behind must not take the next key's place either.
expect_step Tab yes
expect_step ctrl+shift+Tab yes

e2e_key ctrl+c
e2e_check_exit "Ctrl+C ends the program" 15
e2e_finish
