#!/bin/bash
# The preset word as real process arguments of every awkward kind: empty,
# the longest one Linux passes, bytes that are no UTF-8, control
# characters, all five preset words among junk, the exact word
# "Berechnung", and an empty first word before a real one. Each time the
# program must start without asking anything (no window "Eingabe"), show
# the view the word chooses, run (the screen moves, or in single-step mode
# a key draws a step), and end on Esc with exit code 0 and no sanitizer
# report.
#
# What the view shows is read off a 1024 x 768 screen: the scene's origin
# is pixel (486, 358), where the heliocentric view has the yellow Sun and
# the geocentric one the light-blue Earth. The word "Berechnung" alone
# shifts the world window up by 1.5 units: the Sun then sits at (486, 538).
#
# Usage: words_test.sh path/to/planetenschleifen
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: words_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")
work="$E2E_DIR/work"
mkdir "$work"
start=$(date +%s)

YELLOW=252,252,72
LIGHT_BLUE=0,0,252

# Linux takes at most 32 pages (131072 bytes) for one argument, its NUL
# included. One byte more must not pass, or the long word is not the longest.
# Its preset words stand at the very end, where a cut would lose them.
longest=$(head -c 131063 /dev/zero | tr '\0' a)Marsgeoz
too_long=${longest}x
e2e_check_eq "the long word's length" 131071 "${#longest}"
refused() {
    ! /bin/true "$1" 2>/dev/null
}
e2e_check "one byte more is refused by exec" refused "$too_long"

# Whether the disc of colour RGB (at least 50 pixels) is centred on (X, Y).
disc_at() {
    local file=$1 rgb=$2 x=$3 y=$4
    [ "$(e2e_count_colour "$file" "$rgb" 15x15+$((x - 7))+$((y - 7)))" -ge 50 ]
}

not() {
    ! "$@"
}

# The planet's orbit around the Sun, in DarkGray, crosses the Sun's row
# 182 pixels to the right for the outer planet (1.523 units), 87 for the
# inner one (0.723 units).
DARK_GRAY=104,104,104
orbit_crossing() {
    local file=$1 planet=$2 x=$3 y=$4 r
    case $planet in
    outer) r=182 ;;
    inner) r=87 ;;
    esac
    [ "$(e2e_count_colour "$file" $DARK_GRAY 5x1+$((x + r - 2))+$y)" -ge 1 ]
}

# label | word (printf %b escapes) | view: sun, earth, sun-low | planet: outer, inner, - | mode: free, single
cases=(
    "empty word||sun|inner|free"
    "bytes that are no UTF-8|\\xff\\xfe\\xc3\\x28Mars\\x80\\xc0\\xaf|sun|outer|free"
    "control characters|\\x01\\x1b\\x7f|sun|inner|free"
    "all five words among junk|\\xc3junk geoz\\x01exz\\tNeigung\\x1bMars\\x7fBerechnung\\xff|earth|-|single"
    "exactly Berechnung|Berechnung|sun-low|inner|single"
    "the longest argument|LONGEST|earth|-|free"
    "an empty first word before Marsgeozentrisch|FIRST-EMPTY|sun|inner|free"
)

for c in "${cases[@]}"; do
    IFS='|' read -r what spelled view planet mode <<<"$c"
    case $spelled in
    LONGEST) args=("$longest") ;;
    FIRST-EMPTY) args=("" Marsgeozentrisch) ;;
    *) printf -v word '%b' "$spelled"; args=("$word") ;;
    esac
    case $view in
    sun) rgb=$YELLOW x=486 y=358 ;;
    sun-low) rgb=$YELLOW x=486 y=538 ;;
    earth) rgb=$LIGHT_BLUE x=486 y=358 ;;
    esac
    [ "$spelled" != LONGEST ] || e2e_check_eq "$what: its length" 131071 "${#args[0]}"
    e2e_log "--- $what"

    e2e_start_xvfb 1024x768
    # The long word would fill the log.
    e2e_start_program -C "$work" "$exe" "${args[@]}" 2>/dev/null
    wid=$(e2e_wait_window planetenschleifen 60) || { e2e_check "$what: a main window" false; continue; }
    e2e_focus "$wid"
    shot="$E2E_DIR/shot.png"
    asked=no

    if [ "$mode" = single ]; then
        # Nothing moves until a key; then one step shows the view.
        sleep 2
        e2e_question_open && asked=yes
        e2e_check "$what: without a key the screen holds still" e2e_settled "$shot" 40
        e2e_question_open && asked=yes
        e2e_check "$what: no $rgb disc before the first key" not disc_at "$shot" "$rgb" "$x" "$y"
        e2e_key x
        e2e_check "$what: a key draws a step" e2e_moves "$shot" 20
        e2e_settled "$shot" 40 || e2e_log "the screen does not settle after the key"
        e2e_question_open && asked=yes
        e2e_check "$what: the disc $rgb at ($x, $y)" disc_at "$shot" "$rgb" "$x" "$y"
        e2e_key x
        e2e_check "$what: the next key the next step" e2e_moves "$shot" 20
    else
        for _ in $(seq 120); do
            e2e_question_open && asked=yes
            e2e_screenshot "$shot"
            disc_at "$shot" "$rgb" "$x" "$y" && break
            sleep 0.5
        done
        e2e_check "$what: the disc $rgb at ($x, $y)" disc_at "$shot" "$rgb" "$x" "$y"
        e2e_check "$what: the animation moves" e2e_moves "$shot" 20
    fi
    if [ "$planet" != - ]; then
        other=inner
        [ "$planet" = outer ] || other=outer
        e2e_check "$what: the $planet planet's orbit" orbit_crossing "$shot" "$planet" "$x" "$y"
        e2e_check "$what: no $other planet's orbit" not orbit_crossing "$shot" "$other" "$x" "$y"
    fi
    # The other view's disc is not at the origin.
    if [ "$view" = earth ]; then
        e2e_check "$what: no Sun at the origin" not disc_at "$shot" "$YELLOW" 486 358
    else
        e2e_check "$what: no Earth at the origin" not disc_at "$shot" "$LIGHT_BLUE" 486 358
    fi
    e2e_question_open && asked=yes
    e2e_check_eq "$what: a question was shown" no "$asked"
    cp "$shot" "$E2E_DIR/view-${what// /-}.png"

    e2e_key Escape
    e2e_check_exit "$what: exit code after Esc" 60
    e2e_no_sanitizer_report "$what"
done
e2e_check_eq "snapshots or other files left in the folder" "" "$(ls -A "$work")"
e2e_log "ran $(($(date +%s) - start)) s"

e2e_finish
