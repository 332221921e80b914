#!/bin/bash
# A run preset by the command-line word "Marsgeozentrisch", under a bare X
# server: no question, "p" holds the screen until any key (even "s" and Esc,
# which then do nothing else), "e" draws one step per key press and no step
# without one, and Esc ends the program with exit code 0.
#
# How far a step goes is read off the screen: without eccentricity the
# epicycle centre runs uniformly around the Earth at the screen's scene
# origin, 3.3429510 radians a year, so one step of three days turns it by
# 1.573 degrees.
#
# Usage: preset_test.sh path/to/planetenschleifen
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: preset_test.sh path/to/planetenschleifen}
work="$E2E_DIR/work"
mkdir "$work"

# Scene origin of the 1024 x 768 screen: the Earth's disc is centred on
# pixel (486, 358), the exact origin lies at (486.5, 358.5).
OX=486
OY=358
SCENE=718x718+128+0
LIGHT_BLUE=0,0,252
# The construction point: dim fill with a light-grey rim.
POINT_FILL=14,14,14
POINT_RIM=196,196,196
STEP_DEGREES=1.5732

# Angle in degrees, counter-clockwise from the right, of the construction
# point as seen from the scene origin.
epicycle_angle() {
    convert "$1" -crop "$SCENE" +repage txt:- |
        awk -F'[,: ]+' -v a=" $(e2e_hex $POINT_FILL) " -v b=" $(e2e_hex $POINT_RIM) " '
            index($0, a) || index($0, b) { sx += $1 + 128; sy += $2; n++ }
            END {
                if (n == 0) { print "none"; exit }
                printf "%.3f\n", atan2(358.5 - sy / n, sx / n - 486.5) * 45 / atan2(1, 1)
            }'
}

# Turn from angle A to angle B in degrees, in (-180, 180].
turn() {
    awk -v a="$1" -v b="$2" 'BEGIN { d = b - a; while (d > 180) d -= 360; while (d <= -180) d += 360; printf "%.3f\n", d }'
}

# Whether a turn is one step, within a fifth of a step each way (found
# angles carry the rounding of the pixels, less than a fifth of a degree).
one_step() {
    awk -v d="$1" -v s="$STEP_DEGREES" 'BEGIN { exit !(d > 0.8 * s && d < 1.2 * s) }'
}

e2e_start_xvfb 1024x768
start=$(date +%s)
e2e_start_program -C "$work" "$exe" Marsgeozentrisch
wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"

# --- no question: the scene comes up without a key
shot="$E2E_DIR/running.png"
asked=no
for i in $(seq 120); do
    e2e_question_open && asked=yes
    e2e_screenshot "$shot"
    e2e_at_least "$(e2e_count_colour "$shot" $LIGHT_BLUE 11x11+$((OX - 5))+$((OY - 5)))" 50 && break
    sleep 0.5
done
e2e_check_eq "a question was shown" no "$asked"
e2e_check "the geocentric scene runs without a key" \
    e2e_at_least "$(e2e_count_colour "$shot" $LIGHT_BLUE 11x11+$((OX - 5))+$((OY - 5)))" 50
e2e_check "the preset's black prompt at (100, 100)" e2e_at_least "$(e2e_count_colour "$shot" 0,0,0 130x15+100+85)" 40
e2e_check "the animation moves" e2e_moves "$shot" 10

# --- "p" holds the screen; "s" ends the pause and saves nothing
e2e_key p
paused="$E2E_DIR/paused.png"
e2e_check "after p the screen holds still" e2e_settled "$paused" 20 0.5
sleep 1
e2e_screenshot "$E2E_DIR/paused-later.png"
e2e_check_eq "paused: pixels changed in a further second" 0 "$(e2e_differing "$paused" "$E2E_DIR/paused-later.png")"
e2e_key s
e2e_check "s ends the pause" e2e_moves "$paused" 10
sleep 1
e2e_check_eq "the key that ends a pause saves no snapshot" "" "$(ls -A "$work")"

# --- Esc, too, only ends a pause
e2e_key p
e2e_settled "$paused" 20 0.5 || e2e_fail "p did not pause the second time"
e2e_key Escape
e2e_check "Esc ends the pause" e2e_moves "$paused" 10
e2e_check "Esc that ends a pause leaves the program running" e2e_running

# --- "e": one step per key
e2e_key e
single="$E2E_DIR/single.png"
e2e_settled "$single" 20 0.5 || e2e_fail "single-step mode does not hold the screen still"
sleep 1
e2e_screenshot "$E2E_DIR/single-later.png"
e2e_check_eq "single step without a key: pixels changed in a second" 0 \
    "$(e2e_differing "$single" "$E2E_DIR/single-later.png")"
angle=$(epicycle_angle "$single")
[ "$angle" != none ] || e2e_fail "no construction point on the screen"
for press in 1 2 3; do
    e2e_key x
    next="$E2E_DIR/step-$press.png"
    e2e_check "key $press: the screen changes" e2e_moves "$single" 10
    e2e_settled "$next" 20 0.5 || e2e_fail "the screen does not settle after key $press"
    now=$(epicycle_angle "$next")
    d=$(turn "$angle" "$now")
    days=$(awk -v d="$d" -v s="$STEP_DEGREES" 'BEGIN { printf "%.1f", 3 * d / s }')
    e2e_check "key $press: one step forward (turned $d degrees, $days days)" one_step "$d"
    angle=$now
    cp "$next" "$single"
done
sleep 1
e2e_screenshot "$E2E_DIR/single-end.png"
e2e_check_eq "no step after the last key" 0 "$(e2e_differing "$single" "$E2E_DIR/single-end.png")"
e2e_key e
e2e_check "e again: running freely" e2e_moves "$single" 10

# --- Esc with a preset ends the program
e2e_key Escape
e2e_check_exit "exit code after Esc" 30
e2e_log "ran $(($(date +%s) - start)) s"

e2e_finish
