#!/bin/bash
# Failing snapshots in a run preset by "Marsgeozentrisch" whose working
# folder has been deleted, so that every "s" fails with a message box.
#
# On a bare X server, or under the window manager given.
#
# 1. Many "s" pressed quickly, faster than the steps take them: one box
#    shows, never a second over it; the demonstration behind it stands
#    still while it is open; Ctrl+C in the box ends the program (exit 0).
# 2. One "s" in a new run: its box closes with Return, the demonstration
#    runs on, a key after it reaches the main window ("p" holds the
#    screen), and the next failing "s" shows one box again. Under a window
#    manager the box, iconified, comes back, and Return still closes it.
#
# Usage: error_box_test.sh path/to/planetenschleifen [openbox|icewm]
source "$(dirname "$0")/../../e2e/lib.sh"
source "$(dirname "$0")/wm.sh"

exe=$(readlink -f "${1:?usage: error_box_test.sh path/to/planetenschleifen [openbox|icewm]}")
wm=${2:-}

e2e_start_xvfb 1024x768
[ -z "$wm" ] || faults_start_wm "$wm"

# Starts a run in a folder of its own and deletes the folder under it.
start_without_folder() {
    local work=$E2E_DIR/work$1
    mkdir "$work"
    e2e_start_program -C "$work" "$exe" Marsgeozentrisch
    main=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
    rmdir "$work"
    sleep 2
    e2e_focus "$main"
}

box_count() {
    e2e_other_windows "$main" | wc -l
}

# ---- 1: a burst of "s"
start_without_folder 1
xdotool key --delay 5 $(printf 's %.0s' $(seq 40))
box=$(e2e_wait_message_box "$main")
e2e_check "a message box" [ -n "$box" ]
most=0
for i in $(seq 20); do
    n=$(box_count)
    [ "$n" -gt "$most" ] && most=$n
    sleep 0.1
done
e2e_check_eq "boxes open at the most" 1 "$most"
# The scene, without the bottom rows, where icewm's panel has a clock.
scene() {
    e2e_screenshot "$1.full.png"
    convert "$1.full.png" -crop 1024x700+0+0 +repage "$1"
}
scene "$E2E_DIR/box.png"
sleep 1.5
scene "$E2E_DIR/box-later.png"
e2e_check_eq "pixels changed behind the open box in 1.5 s" 0 "$(e2e_differing "$E2E_DIR/box.png" "$E2E_DIR/box-later.png")"
e2e_key ctrl+c
e2e_check_exit "Ctrl+C in the box ends the program" 15
e2e_running && e2e__stop_pid "$E2E_PROGRAM_PID"
E2E_PROGRAM_PID=""

# ---- 2: one box after the other
start_without_folder 2
for round in 1 2; do
    e2e_key s
    box=$(e2e_wait_message_box "$main")
    e2e_check "round $round: a message box" [ -n "$box" ]
    [ -n "$box" ] || break
    sleep 1
    e2e_check_eq "round $round: boxes open" 1 "$(box_count)"
    if [ -n "$wm" ] && [ "$round" = 1 ]; then
        xdotool windowminimize "$box"
        sleep 0.5
        e2e_check "round 1: the iconified box comes back" faults_comes_back "$box" 5
        e2e_check "round 1: the main window is shown with it" faults_viewable "$main"
        sleep 0.5
    fi
    e2e_key Return
    e2e_wait_boxes_closed "$main"
    e2e_check_eq "round $round: Return closes the box" 0 "$(box_count)"
    e2e_screenshot "$E2E_DIR/after-$round.png"
    e2e_check "round $round: the demonstration runs on" e2e_moves "$E2E_DIR/after-$round.png" 10
done
e2e_key p
e2e_check "\"p\" after the boxes holds the screen" e2e_settled "$E2E_DIR/paused.png" 10 0.5
e2e_key ctrl+c
e2e_check_exit "Ctrl+C ends the program" 15
e2e_no_sanitizer_report "error boxes"
e2e_finish
