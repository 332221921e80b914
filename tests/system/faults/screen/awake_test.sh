#!/bin/bash
# The screen saver against a running demonstration: a class watches it
# without touching a key. With the X server's saver set to 3 s (xset s 3),
# the screen must stay lit while the animation runs, blank while it is
# paused, and stay lit again once a key has ended the pause.
#
# Xvfb only pretends to blank a screen; "noblank" makes its saver cover
# the screen with the root window's black, which a screenshot shows.
#
# Usage: awake_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=$(readlink -f "${1:?usage: awake_test.sh path/to/planetenschleifen}")
SAVER=3

# The share of white pixels on the screen, in per cent.
white_share() {
    local shot=$E2E_DIR/$1.png
    e2e_screenshot "$shot"
    echo $(($(e2e_count_colour "$shot" 255,255,255) * 100 / (1024 * 768)))
}

lit() {
    e2e_at_least "$1" 50
}

dark() {
    [ "$1" = 0 ]
}

e2e_start_xvfb 1024x768
e2e_start_program "$exe" Marsgeozentrisch
wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
sleep 1
e2e_focus "$wid"
# A saver that came on before the window showed would lie under it.
xset s "$SAVER" s noblank
xset s reset

sleep $((SAVER + 1))
share=$(white_share running)
e2e_check "running for $((SAVER + 1)) s: the screen is lit ($share % white)" lit "$share"

e2e_key p
sleep $((SAVER + 1))
share=$(white_share paused)
e2e_check "paused for $((SAVER + 1)) s: the screen is blank ($share % white)" dark "$share"

# The key that ends the pause also wakes the screen.
e2e_key x
sleep $((SAVER + 1))
share=$(white_share again)
e2e_check "running again for $((SAVER + 1)) s: the screen is lit ($share % white)" lit "$share"

e2e_key ctrl+c
e2e_check_exit "Ctrl+C ends the program" 20
e2e_no_sanitizer_report "screen saver"
e2e_finish
