#!/bin/bash
# The set-up questions of the real program under a bare X server, answered
# from the keyboard: the first question over the intro, seven answers that
# start the geocentric demonstration of the outer planet, a snapshot of it,
# Esc bringing intro and questions back, "n" to the first question giving
# six questions and the heliocentric view, and Esc in a question ending the
# program with exit code 0.
#
# Usage: questions_test.sh path/to/planetenschleifen
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: questions_test.sh path/to/planetenschleifen}
work="$E2E_DIR/work"
mkdir "$work"

# The 1024 x 768 screen puts the scene's origin at pixel (486, 358): the
# Earth in the geocentric view, the Sun in the heliocentric one.
OX=486
OY=358
SCENE=718x718+128+0

# Palette colours as the screen shows them.
LIGHT_RED=252,40,40
LIGHT_BLUE=0,0,252
YELLOW=252,252,72
BLACK=0,0,0
DARK_GRAY=104,104,104

# Whether a point lies within TOL pixels of (x, y) at distance R.
near() {
    awk -v p="$1" -v x="$2" -v y="$3" -v r="$4" -v tol="$5" 'BEGIN {
        split(p, c, " ")
        d = sqrt((c[1] - x) ^ 2 + (c[2] - y) ^ 2)
        exit !(d >= r - tol && d <= r + tol)
    }'
}

# Every showing of the dialog is a new X window here, or at least a window
# of another width: so a question counts as asked once a visible "Eingabe"
# other than PREV (id and geometry) has the keyboard focus. Prints
# "question ID GEOMETRY", or "none" once no question is open for SETTLE
# seconds, or fails after a minute.
next_question() {
    local prev=$1 settle=$2 i wid geom idle=0
    for i in $(seq 600); do
        e2e_running || return 1
        wid=$(xdotool search --onlyvisible --name '^Eingabe$' 2>/dev/null | head -n 1)
        if [ -z "$wid" ]; then
            idle=$((idle + 1))
            if [ "$idle" -ge $((settle * 10)) ]; then
                echo none
                return 0
            fi
        else
            idle=0
            geom=$(e2e_window_geometry "$wid")
            if [ "$wid $geom" != "$prev" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; then
                echo "question $wid $geom"
                return 0
            fi
        fi
        sleep 0.1
    done
    return 1
}

# Answers question after question with KEYS typed before Return: one word
# per question, "-" for Return alone; further questions get Return. Sets
# $asked to the number of questions and $last to the last one's window.
answer_all() {
    local first=$1 keys
    shift
    asked=1
    last=$first
    keys=("$@")
    while :; do
        local k=${keys[$((asked - 1))]:--}
        [ "$k" = - ] || e2e_type "$k"
        e2e_key Return
        local q
        q=$(next_question "$last" 5) || e2e_fail "no further question and no run after answer $asked"
        [ "$q" = none ] && return 0
        last=${q#question }
        asked=$((asked + 1))
        [ "$asked" -le 8 ] || e2e_fail "more than seven questions"
    done
}

# Waits until a shot shows what TEST accepts; SHOT is left holding it.
wait_screen() {
    local shot=$1 secs=$2 i
    shift 2
    for i in $(seq $((secs * 2))); do
        e2e_screenshot "$shot" || e2e_fail "no screenshot"
        "$@" && return 0
        sleep 0.5
    done
    return 1
}

earth_at_centre() {
    e2e_at_least "$(e2e_count_colour "$1" $LIGHT_BLUE 11x11+$((OX - 5))+$((OY - 5)))" 50
}

sun_at_centre() {
    e2e_at_least "$(e2e_count_colour "$1" $YELLOW 15x15+$((OX - 7))+$((OY - 7)))" 100
}

intro_shown() {
    # Title, underline, credit and the two description lines: black text
    # in the rows above the eighth text row, nothing of a scene.
    e2e_at_least "$(e2e_count_colour "$1" $BLACK 1024x120+0+0)" 2000
}

e2e_start_xvfb 1024x768
start=$(date +%s)
e2e_start_program -C "$work" "$exe"

# --- the first question over the intro
q=$(next_question "" 60) || e2e_fail "no question dialog within 60 s"
[ "$q" != none ] || e2e_fail "no question dialog"
q1=${q#question }
read -r wid dx dy dw dh <<<"$q1"
e2e_check_eq "dialog caption" Eingabe "$(e2e_window_name "$wid")"
e2e_check_eq "dialog centred over the main window (x y)" "$(((1024 - dw) / 2)) $(((768 - dh) / 2))" "$dx $dy"
shot="$E2E_DIR/intro.png"
wait_screen "$shot" 20 intro_shown "$shot"
e2e_check "intro text behind the first question" intro_shown "$shot"
dialog_ink=$(convert "$shot" -crop "${dw}x${dh}+$dx+$dy" +repage -fill black +opaque 'rgb(255,255,255)' \
    -format '%[fx:int(100 - mean * 100)]' info:)
e2e_check "the dialog is painted ($dialog_ink % not white)" e2e_at_least "$dialog_ink" 3
e2e_check_eq "no scene yet: light-red pixels" 0 "$(e2e_count_colour "$shot" $LIGHT_RED $SCENE)"

# --- seven times Return: the proposals
answer_all "$q1"
e2e_check_eq "questions asked with the proposals" 7 "$asked"
run="$E2E_DIR/geocentric.png"
wait_screen "$run" 30 earth_at_centre "$run" || e2e_fail "no Earth at the centre after the questions"
sleep 2
e2e_screenshot "$run"
e2e_check "geocentric: the light-blue Earth at the centre" earth_at_centre "$run"
e2e_check_eq "geocentric: no yellow Sun" 0 "$(e2e_count_colour "$run" $YELLOW $SCENE)"
# The planet's disc (radius 3) and its trace; the sight line is the only
# black below the texts; the deferent and the epicycle are dark grey.
e2e_check "light-red planet and trace" e2e_at_least "$(e2e_count_colour "$run" $LIGHT_RED $SCENE)" 30
e2e_check "black sight line" e2e_at_least "$(e2e_count_colour "$run" $BLACK 718x600+128+80)" 150
e2e_check "dark-grey circles" e2e_at_least "$(e2e_count_colour "$run" $DARK_GRAY $SCENE)" 1000
e2e_check_eq "no question open while it runs" "" "$(xdotool search --onlyvisible --name '^Eingabe$' 2>/dev/null)"
sleep 1
e2e_screenshot "$E2E_DIR/geocentric2.png"
changed=$(compare -metric AE "$run" "$E2E_DIR/geocentric2.png" null: 2>&1 || true)
e2e_check "the animation moves ($changed pixels changed in 1 s)" e2e_at_least "${changed%%.*}" 20

# --- "s": the screen as the previous step left it, in the working folder.
# Single-step mode holds the screen still, so that it can be compared.
main=$(xdotool search --onlyvisible --name '^planetenschleifen$' | head -n 1)
e2e_key e
sleep 2
before="$E2E_DIR/before-snapshot.png"
e2e_screenshot "$before"
e2e_key s
gif="$work/planetenschleifen0.gif"
for i in $(seq 300); do [ -e "$gif" ] && break; sleep 0.1; done
e2e_check "planetenschleifen0.gif written into the working folder" [ -f "$gif" ]
e2e_check_eq "snapshot format and size" "GIF 1024x768" "$(identify -format '%m %wx%h' "$gif" 2>&1)"
e2e_check "snapshot decodes" convert "$gif" "$E2E_DIR/snapshot.png"
# Only the construction points' dim fill is no palette colour; the file
# writes it as entry 255.
off=$(compare -metric AE "$before" "$E2E_DIR/snapshot.png" null: 2>&1 || true)
e2e_check "snapshot shows the screen before the key ($off pixels differ)" e2e_at_least 40 "${off%%.*}"
sleep 1
e2e_screenshot "$E2E_DIR/after-snapshot.png"
stepped=$(compare -metric AE "$before" "$E2E_DIR/after-snapshot.png" null: 2>&1 || true)
e2e_check "the key also drew one step ($stepped pixels changed)" e2e_at_least "${stepped%%.*}" 20
e2e_key e

# --- Esc: intro and questions again
e2e_key Escape
q=$(next_question "" 30) || e2e_fail "no question after Esc"
e2e_check "a question after Esc" [ "$q" != none ]
q1=${q#question }
read -r wid dx dy dw dh <<<"$q1"
again="$E2E_DIR/after-esc.png"
wait_screen "$again" 20 intro_shown "$again"
e2e_check "intro after Esc" intro_shown "$again"
scene_left=$(($(e2e_count_colour "$again" $LIGHT_RED) + $(e2e_count_colour "$again" $LIGHT_BLUE) -
    $(e2e_count_colour "$again" $LIGHT_RED "${dw}x${dh}+$dx+$dy") - $(e2e_count_colour "$again" $LIGHT_BLUE "${dw}x${dh}+$dx+$dy")))
e2e_check_eq "the old run is cleared away (light-red and light-blue pixels)" 0 "$scene_left"

# --- "n" for the first question: six questions, the heliocentric view
answer_all "$q1" n
e2e_check_eq "questions asked after n for the first" 6 "$asked"
helio="$E2E_DIR/heliocentric.png"
wait_screen "$helio" 30 sun_at_centre "$helio" || e2e_fail "no Sun at the centre"
sleep 2
e2e_screenshot "$helio"
sun=$(e2e_centroid "$helio" 21x21+$((OX - 10))+$((OY - 10)) $YELLOW)
e2e_check "heliocentric: yellow Sun disc centred on ($OX, $OY) (found $sun)" near "$sun" $OX $OY 0 1.5
e2e_check_eq "Sun colour beside its centre" "$YELLOW" "$(e2e_pixel "$helio" $((OX + 3)) $((OY + 3)))"
earth=$(e2e_centroid "$helio" $SCENE $LIGHT_BLUE)
e2e_check "heliocentric: the Earth on its orbit, 120 px from the Sun (found $earth)" near "$earth" $OX $OY 120 3
e2e_check_eq "no orbit traces: light-red is only the planet" 1 \
    "$(awk -v n="$(e2e_count_colour "$helio" $LIGHT_RED 718x640+128+60)" 'BEGIN { print (n >= 25 && n <= 60) }')"

# --- Esc in the question ends the program
e2e_key Escape
q=$(next_question "" 30) || e2e_fail "no question after the second Esc"
[ "$q" != none ] || e2e_fail "no question after the second Esc"
e2e_key Escape
e2e_check_exit "exit code after Esc in the question" 30
e2e_log "ran $(($(date +%s) - start)) s"

e2e_finish
