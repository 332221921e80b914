#!/bin/bash
# Two monitors of different sizes side by side, as a classroom's laptop
# and its projector: A of 1024 x 768 on the left, B of 800 x 600 on the
# right, one X screen (Xvfb with RandR monitors). The program starts on A.
#
# 1. Moved onto B while it runs, without a window manager and under
#    openbox, the window covers B exactly, and after the same keys its
#    picture equals, pixel for pixel, that of a program started on a
#    screen of 800 x 600: the same relayout as a screen that changes size.
#    Moved back, it covers A again.
# 2. Moved onto B while the first set-up question is open, the question
#    goes along and stands in the middle of B.
#
# Usage: monitors_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"
source "$(dirname "$0")/../window/wm.sh"

exe=$(readlink -f "${1:?usage: monitors_test.sh path/to/planetenschleifen}")

# Single steps, so that the screen after some keys is the same whenever they come.
WORD=MarsgeozentrischBerechnung
B_GEOMETRY="1024 0 800 600"

keys() {
    xdotool key --delay 20 --repeat "$1" --repeat-delay 20 x
}

# The windows' own "X Y W H" once it is GEOMETRY, within 10 s.
wait_geometry() {
    local i
    for i in $(seq 100); do
        [ "$(e2e_window_geometry "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    e2e_log "window at $(e2e_window_geometry "$1"), not $2"
    return 1
}

two_monitors() {
    e2e_start_xvfb 1824x768
    xrandr --setmonitor A 1024/271x768/203+0+0 screen >/dev/null &&
        xrandr --setmonitor B 800/212x600/159+1024+0 none >/dev/null ||
        e2e_fail "no RandR monitors on $DISPLAY"
}

# The screen of a program started on 800 x 600 after ten steps.
e2e_start_xvfb 800x600
e2e_start_program "$exe" "$WORD"
wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "reference: no window"
sleep 1
e2e_focus "$wid"
keys 10
e2e_settled "$E2E_DIR/reference.png" 30 0.5 || e2e_fail "reference: the screen does not settle"
e2e_key ctrl+c
e2e_wait_exit 20 || e2e_fail "reference: Ctrl+C did not end the program"

run() {
    local wm=$1 shot=$E2E_DIR/moved-$1.png
    e2e_log "--- $wm"
    two_monitors
    [ "$wm" = none ] || faults_start_wm "$wm"
    e2e_start_program "$exe" "$WORD"
    wid=$(e2e_wait_window planetenschleifen 60) || { e2e_check "$wm: a main window" false; return; }
    e2e_check "$wm: the window covers A" wait_geometry "$wid" "0 0 1024 768"
    sleep 1
    e2e_focus "$wid"
    keys 5
    # Every step taken: keys still waiting would go on in the new run.
    e2e_settled "$E2E_DIR/on-a.png" 30 0.5 || e2e_check "$wm: the screen settles on A" false
    xdotool windowmove "$wid" 1024 0
    e2e_check "$wm: moved, the window covers B" wait_geometry "$wid" "$B_GEOMETRY"
    e2e_focus "$wid"
    keys 10
    e2e_settled "$shot" 30 0.5 || e2e_check "$wm: the screen settles on B" false
    convert "$shot" -crop 800x600+1024+0 +repage "$shot"
    e2e_check_eq "$wm: pixels on B off a new run's screen of 800 x 600" 0 \
        "$(e2e_differing "$shot" "$E2E_DIR/reference.png")"
    xdotool windowmove "$wid" 0 0
    e2e_check "$wm: moved back, the window covers A" wait_geometry "$wid" "0 0 1024 768"
    e2e_focus "$wid"
    e2e_key ctrl+c
    e2e_check_exit "$wm: Ctrl+C ends the program" 20
    e2e_no_sanitizer_report "$wm"
}

question() {
    local dialog
    e2e_log "--- the first question"
    two_monitors
    e2e_start_program "$exe"
    wid=$(e2e_wait_window planetenschleifen 60) || { e2e_check "question: a main window" false; return; }
    dialog=$(e2e_wait_window Eingabe 30) || { e2e_check "question: the first question shows" false; return; }
    xdotool windowmove "$wid" 1024 0
    e2e_check "question: the window covers B" wait_geometry "$wid" "$B_GEOMETRY"
    e2e_check "question: in the middle of B" e2e_centred_in "$dialog" "$B_GEOMETRY"
    e2e_screenshot "$E2E_DIR/question.png"
    e2e_focus "$dialog"
    e2e_key Escape
    e2e_check_exit "question: Esc in the question ends the program" 20
    e2e_no_sanitizer_report "question"
}

run none
run openbox
question

e2e_finish
