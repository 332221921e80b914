#!/bin/bash
# The screen changes size while the program runs, as when a projector is
# plugged in: 1600 x 1200, then 1024 x 768, then 1600 x 1200 again, on a
# nested X server, without a window manager and under openbox. The window
# must follow the screen each time, and the demonstration must start its
# scene again for the new size exactly as a new run would: after the same
# keys the screen must equal, pixel for pixel, that of a program started
# on a screen of that size (so nothing of the old layout stays), with the
# command-line options and the single-step mode kept and the snapshot
# numbers going on (planetenschleifen0, 1, 2.gif, not 0 again).
#
# Usage: resize_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"
source "$(dirname "$0")/nested.sh"

exe=${1:?usage: resize_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")

# Geocentric Mars in single steps: each key draws one step, so the screen
# after a number of keys is the same whenever they come.
WORD=MarsgeozentrischBerechnung
BIG=1600x1200
SMALL=1024x768

# One phase of keys: a snapshot, seven right arrows (the shortest pause
# after a step), more steps; each of the 30 keys draws one step.
phase() {
    local wid=$1 shot=$2
    e2e_focus "$wid"
    xdotool key --delay 20 s
    xdotool key --delay 20 --repeat 7 --repeat-delay 20 Right
    xdotool key --delay 20 --repeat 22 --repeat-delay 20 x
    e2e_settled "$shot" 60
}

# The screen of a program started on a screen of SIZE after one phase.
reference() {
    local size=$1 folder=$E2E_DIR/reference-$1 wid
    mkdir "$folder"
    e2e_start_xvfb "$size"
    e2e_start_program -C "$folder" "$exe" "$WORD"
    wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "reference $size: no window"
    sleep 1
    phase "$wid" "$E2E_DIR/reference-$size.png" || e2e_fail "reference $size: the screen does not settle"
    e2e_key ctrl+c
    e2e_wait_exit 20 || e2e_fail "reference $size: Ctrl+C did not end the program"
}

same_as_new_run() {
    local what=$1 shot=$2 size=$3
    e2e_check_eq "$what: pixels off a new run's screen at $size" 0 \
        "$(e2e_differing "$shot" "$E2E_DIR/reference-$size.png")"
}

run() {
    local wm=$1 folder=$E2E_DIR/run-$1 wid shot size gifs
    mkdir "$folder"
    e2e_log "--- $wm"
    e2e_start_xvfb 1700x1300
    nested_start "$BIG"
    [ "$wm" = openbox ] && nested_start_openbox
    e2e_start_program -C "$folder" "$exe" "$WORD"
    wid=$(e2e_wait_window planetenschleifen 60) || { e2e_check "$wm: a main window" false; return; }
    e2e_check "$wm: the window covers the $BIG screen" nested_wait_geometry "$wid" "0 0 ${BIG/x/ }"
    sleep 1
    phase "$wid" "$folder/first.png" || e2e_check "$wm: the screen settles at the start" false
    same_as_new_run "$wm: at the start" "$folder/first.png" "$BIG"

    for size in "$SMALL" "$BIG"; do
        nested_resize ${size/x/ }
        e2e_check "$wm: the window follows the screen to $size" nested_wait_geometry "$wid" "0 0 ${size/x/ }"
        shot="$folder/after-$size.png"
        phase "$wid" "$shot" || e2e_check "$wm: the screen settles at $size" false
        same_as_new_run "$wm: after the change to $size" "$shot" "$size"
        e2e_check "$wm: the program runs at $size" e2e_running
    done

    gifs=$(cd "$folder" && for g in planetenschleifen*.gif; do printf '%s=%s ' "$g" "$(identify -format '%wx%h' "$g")"; done)
    e2e_check_eq "$wm: snapshots, numbered on across the changes" \
        "planetenschleifen0.gif=1280x1024 planetenschleifen1.gif=1024x768 planetenschleifen2.gif=1280x1024 " "$gifs"
    e2e_key ctrl+c
    e2e_check_exit "$wm: Ctrl+C ends the program" 20
    e2e_no_sanitizer_report "$wm"
    e2e__stop_pid "$NESTED_WM_PID"
    NESTED_WM_PID=""
    e2e__stop_pid "$NESTED_PID"
    NESTED_PID=""
}

# The screen grows while the first set-up question is open: the set-up
# goes on, and its scene is laid out for the new screen.
during_setup() {
    local folder=$E2E_DIR/setup wid w=${BIG%x*} h=${BIG#*x} s c i shot
    mkdir "$folder"
    e2e_log "--- during the set-up"
    e2e_start_xvfb 1700x1300
    nested_start "$SMALL"
    e2e_start_program -C "$folder" "$exe"
    wid=$(e2e_wait_window planetenschleifen 60) || { e2e_check "set-up: a main window" false; return; }
    for i in $(seq 300); do e2e_question_open && break; sleep 0.1; done
    e2e_check "set-up: the first question shows" e2e_question_open
    nested_resize ${BIG/x/ }
    e2e_check "set-up: the window follows the screen to $BIG" nested_wait_geometry "$wid" "0 0 $w $h"
    # The proposals: geocentric Mars, running freely.
    for i in $(seq 7); do
        sleep 0.5
        xdotool windowfocus "$(xdotool search --onlyvisible --name '^Eingabe$' | head -n 1)" 2>/dev/null
        e2e_key Return
    done
    sleep 2
    shot="$folder/scene.png"
    e2e_screenshot "$shot"
    # The scene square of side s at column c, the Earth at its centre; below
    # it the separator's three rows and the white strip, across the whole
    # width (the nested server's root is black).
    s=$((h - 1 - 50)) c=$(((w - h) / 2))
    read -r ex ey n <<<"$(e2e_centroid "$shot" 15x15+$((c + s / 2 - 7))+$((s / 2 - 7)) 0,0,252)"
    e2e_check "set-up: the Earth ($n pixels) at ($ex, $ey), the centre of the $BIG scene" \
        awk -v n="$n" -v x="$ex" -v y="$ey" -v cx="$((c + s / 2))" -v cy="$((s / 2))" \
        'BEGIN { exit !(n >= 50 && (x - cx) ^ 2 + (y - cy) ^ 2 <= 4) }'
    e2e_check "set-up: the separator across the $w columns" \
        e2e_at_least "$(e2e_count_colour "$shot" 0,0,0 "${w}x3+0+$((s + 1))")" $((3 * w - 30))
    e2e_check "set-up: the strip below it white across the $w columns" \
        e2e_at_least "$(e2e_count_colour "$shot" 255,255,255 "${w}x40+0+$((s + 6))")" $((40 * w * 9 / 10))
    e2e_key ctrl+c
    e2e_check_exit "set-up: Ctrl+C ends the program" 20
    e2e_no_sanitizer_report "set-up"
    e2e__stop_pid "$NESTED_PID"
    NESTED_PID=""
}

# The screen shrinks while the first set-up question is open: the question
# stands in the middle of the smaller screen, not where the larger one had
# its middle.
question_shrinks() {
    local wm=$1 wid dialog w=${SMALL%x*} h=${SMALL#*x}
    e2e_log "--- a question, the screen shrinking, $wm"
    e2e_start_xvfb 1700x1300
    nested_start "$BIG"
    [ "$wm" = openbox ] && nested_start_openbox
    e2e_start_program -C "$E2E_DIR" "$exe"
    wid=$(e2e_wait_window planetenschleifen 60) || { e2e_check "$wm: a main window" false; return; }
    dialog=$(e2e_wait_window Eingabe 30) || { e2e_check "$wm: the first question shows" false; return; }
    nested_resize ${SMALL/x/ }
    e2e_check "$wm: the window follows the screen to $SMALL" nested_wait_geometry "$wid" "0 0 $w $h"
    e2e_check "$wm: the question in the middle of $SMALL" e2e_centred_in "$dialog" "0 0 $w $h"
    e2e_screenshot "$E2E_DIR/question-$wm.png"
    e2e_focus "$dialog"
    e2e_key Escape
    e2e_check_exit "$wm: Esc in the question ends the program" 20
    e2e_no_sanitizer_report "question, $wm"
    e2e__stop_pid "$NESTED_WM_PID"
    NESTED_WM_PID=""
    e2e__stop_pid "$NESTED_PID"
    NESTED_PID=""
}

reference "$SMALL"
reference "$BIG"
run none
run openbox
during_setup
question_shrinks none
question_shrinks openbox

e2e_finish
