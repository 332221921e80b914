#!/bin/bash
# The running program under a bare X server: its caption (the executable's
# name, also under another name), a window covering the whole screen at two
# screen sizes on a white background, and Ctrl+C ending it with exit code 0
# (Ctrl+Shift+C does not). A preset parameter keeps the set-up questions,
# whose dialog would take the keys, off the screen.
#
# Usage: foundation_test.sh path/to/planetenschleifen
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: foundation_test.sh path/to/planetenschleifen}
# The same program under another file name, with a dot in it.
renamed="$E2E_DIR/loops.old.exe"
cp "$exe" "$renamed" || e2e_fail "cannot copy $exe"

run() {
    local size=$1 program=$2 caption=$3
    local width=${size%x*} height=${size#*x} wid shot white i rc start took_ms
    e2e_start_xvfb "$size"
    e2e_start_program -C "$E2E_DIR" "$program" Marsgeozentrisch
    wid=$(e2e_wait_window "$caption" 60) || e2e_fail "$size: no window named '$caption'"

    e2e_check_eq "$size: caption" "$caption" "$(e2e_window_name "$wid")"
    e2e_check_eq "$size: window geometry (x y w h)" "0 0 $width $height" "$(e2e_window_geometry "$wid")"

    # The root window is black; the window's cleared surface is pure white
    # and the animation covers only a small part of it.
    shot="$E2E_DIR/screen-$size.png"
    for i in $(seq 40); do
        e2e_screenshot "$shot" || e2e_fail "$size: no screenshot"
        white=$(convert "$shot" -fill black +opaque 'rgb(255,255,255)' -format '%[fx:int(mean*100)]' info:)
        [ "$white" -ge 90 ] && break
        sleep 0.5
    done
    e2e_check "$size: at least 90 % of the screen pure white (is $white %)" [ "$white" -ge 90 ]
    e2e_check_eq "$size: top-right pixel" "255,255,255" "$(e2e_pixel "$shot" $((width - 1)) 0)"

    e2e_focus "$wid"
    e2e_key ctrl+shift+c
    sleep 1
    e2e_check "$size: Ctrl+Shift+C leaves the program running" e2e_running

    start=$(date +%s%N)
    e2e_key ctrl+c
    rc=0
    e2e_wait_exit 10 || rc=$?
    took_ms=$((($(date +%s%N) - start) / 1000000))
    e2e_check_eq "$size: exit code after Ctrl+C (ended in $took_ms ms)" 0 "$rc"
    e2e_stop_xvfb
}

run 1024x768 "$exe" planetenschleifen
run 1280x1024 "$renamed" loops.old

e2e_finish
