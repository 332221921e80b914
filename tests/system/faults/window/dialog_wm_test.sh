#!/bin/bash
# The input dialog under a window manager (openbox or icewm), compared with
# the same question on a bare X server:
#
# - no title bar, so no system menu and no window buttons: the frame is as
#   thick at the top as at the bottom;
# - from the first question on, the dialog with its frame is as wide as on
#   the bare server and centred over the main window;
# - a dialog iconified by the window manager comes back with the keyboard,
#   so that Return answers, and so does the main window, iconified while
#   the demonstration runs; Esc in a question ends the program.
#
# Usage: dialog_wm_test.sh openbox|icewm path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"
source "$(dirname "$0")/wm.sh"

wm=${1:?usage: dialog_wm_test.sh openbox|icewm path/to/planetenschleifen}
exe=$(readlink -f "${2:?usage: dialog_wm_test.sh openbox|icewm path/to/planetenschleifen}")
work="$E2E_DIR/work"
mkdir "$work"

e2e_start_xvfb 1024x768

# The open question's dialog, once it has the keyboard.
wait_question() {
    local i wid
    for i in $(seq 300); do
        wid=$(xdotool search --onlyvisible --name '^Eingabe$' 2>/dev/null | head -n 1)
        if [ -n "$wid" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; then
            echo "$wid"
            return 0
        fi
        e2e_running || return 1
        sleep 0.1
    done
    return 1
}

# "LEFT RIGHT TOP BOTTOM" of the window manager's frame around WID.
frame_extents() {
    local e
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
    echo "${e:-0 0 0 0}"
}

# "X Y WIDTH HEIGHT" of WID with its frame.
outer_geometry() {
    local x y w h l r t b
    read -r x y w h <<<"$(e2e_window_geometry "$1")"
    read -r l r t b <<<"$(frame_extents "$1")"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

no_question() {
    ! e2e_question_open
}

# --- the first question on the bare server: the width to expect
e2e_start_program -C "$work" "$exe"
q=$(wait_question) || e2e_fail "no question on the bare server"
read -r _ _ bare_width _ <<<"$(outer_geometry "$q")"
e2e_log "bare server: the first question is $bare_width wide"
e2e_key Escape
e2e_check_exit "bare server: Esc ends the program" 15

# --- the window manager
faults_start_wm "$wm"

e2e_start_program -C "$work" "$exe"
main=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"

# Checks the open question WID, the Nth.
check_dialog() {
    local wid=$1 n=$2 l r t b x y w h mx my mw mh
    sleep 1
    read -r l r t b <<<"$(frame_extents "$wid")"
    e2e_check "question $n: no title bar (frame $l $r $t $b)" [ "$t" -le "$b" ]
    read -r x y w h <<<"$(outer_geometry "$wid")"
    read -r mx my mw mh <<<"$(e2e_window_geometry "$main")"
    [ "$n" != 1 ] || e2e_check_eq "question 1: width with the frame" "$bare_width" "$w"
    e2e_check_eq "question $n: left, centred over the main window" $((mx + (mw - w) / 2)) "$x"
    e2e_check_eq "question $n: top, centred over the main window" $((my + (mh - h) / 2)) "$y"
}

q=$(wait_question) || e2e_fail "no first question under $wm"
e2e_screenshot "$E2E_DIR/question1.png"
check_dialog "$q" 1
e2e_key Return
# The same window shows the next question; give it time to be placed.
sleep 1.5
q=$(wait_question) || e2e_fail "no second question"
check_dialog "$q" 2

# --- iconified by the window manager
xdotool windowminimize "$q"
sleep 0.5
e2e_check "the iconified question comes back" faults_comes_back "$q" 5
e2e_check "the main window is shown with it" faults_viewable "$main"
q2=$(wait_question) || q2=none
e2e_check_eq "the question has the keyboard again" "$q" "$q2"
e2e_screenshot "$E2E_DIR/restored.png"
e2e_check "the screen is not black" e2e_at_least "$(e2e_count_colour "$E2E_DIR/restored.png" 255,255,255)" 100000
# The remaining questions, answered with Return.
for i in $(seq 10); do
    e2e_question_open || break
    e2e_key Return
    sleep 1
done
e2e_check "Return answers every question" no_question

# --- the main window iconified while the demonstration runs
xdotool windowminimize "$main"
sleep 0.5
e2e_check "the iconified main window comes back" faults_comes_back "$main" 5
e2e_screenshot "$E2E_DIR/running.png"
e2e_check "the demonstration runs on" e2e_moves "$E2E_DIR/running.png" 10
# Without help from the test, the main window has the keyboard again.
e2e_key Escape
q=$(wait_question) || e2e_fail "Esc brings no question"
e2e_key Escape
e2e_check_exit "Esc in a question ends the program" 15
e2e_no_sanitizer_report "$wm"
e2e_finish
