#!/bin/bash
# The program on a desktop scaled up for a high-resolution screen: Xft.dpi
# 192 on 2560 x 1440 (200 %), 144 on 1920 x 1080 (150 %), 120 on
# 1280 x 1024 (125 %), and Qt's own QT_SCALE_FACTOR=1.5 on 1920 x 1080,
# also with Qt's variable asking for fractions (rounding policy PassThrough).
# The scale is taken as the nearest whole number: each of the program's
# pixels must be a square of 2 x 2 (or 1 x 1) screen pixels with no
# smoothing in between, the window must cover the whole screen, and a
# snapshot must hold the program's own pixels: the screen divided by the
# scale. Compared: the screen against the snapshot enlarged by repeating
# each pixel, as masks of white and not white (a snapshot's colour table
# holds the colours as set, the screen those displayed).
#
# Usage: scale_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"
command -v xrdb >/dev/null || e2e_fail "tool 'xrdb' missing (scripts/setup installs it)"

exe=${1:?usage: scale_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")

mask() {
    convert "$1" -fill black +opaque 'rgb(255,255,255)' -fill white -opaque 'rgb(255,255,255)' "$2"
}

# run NAME SIZE DPI SCALE [VARIABLE=VALUE]: SCALE is the whole number wanted.
run() {
    local name=$1 size=$2 dpi=$3 scale=$4 setting=${5:-} w=${2%x*} h=${2#*x}
    local folder="$E2E_DIR/$name" wid shot snap lw lh
    mkdir "$folder"
    e2e_log "--- $name"
    e2e_start_xvfb "$size"
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || e2e_fail "$name: xrdb failed"
    if [ -n "$setting" ]; then export "${setting?}"; fi
    e2e_start_program -C "$folder" "$exe" MarsgeozentrischBerechnung
    if [ -n "$setting" ]; then unset "${setting%%=*}"; fi
    wid=$(e2e_wait_window planetenschleifen 60) || { e2e_check "$name: a main window" false; return; }
    e2e_check_eq "$name: window geometry (x y w h)" "0 0 $w $h" "$(e2e_window_geometry "$wid")"
    sleep 1
    e2e_focus "$wid"
    # Single steps: the screen holds still after the last key, and the
    # snapshot key saves it as it is before drawing the next step.
    xdotool key --delay 20 --repeat 40 --repeat-delay 20 x
    shot="$folder/screen.png"
    e2e_check "$name: the screen settles" e2e_settled "$shot" 60
    e2e_key s
    snap="$folder/planetenschleifen0.gif"
    for _ in $(seq 100); do [ -s "$snap" ] && break; sleep 0.1; done
    sleep 0.5
    if [ ! -s "$snap" ]; then
        e2e_check "$name: a snapshot" false
    else
        lw=$((w / scale)) lh=$((h / scale))
        e2e_check_eq "$name: snapshot size" "${lw}x$lh" "$(identify -format '%wx%h' "$snap")"
        mask "$shot" "$folder/screen-mask.png"
        convert "$snap" -sample "$((scale * 100))%" "$folder/snap-big.png"
        mask "$folder/snap-big.png" "$folder/snap-mask.png"
        e2e_check_eq "$name: screen pixels off the snapshot's ${scale}x$scale squares" 0 \
            "$(e2e_differing "$folder/screen-mask.png" "$folder/snap-mask.png")"
        # Only the program's colours: smoothing would mix grey between black and white.
        e2e_check "$name: no colours mixed by smoothing ($(e2e_color_count "$shot") colours)" \
            e2e_at_least 12 "$(e2e_color_count "$shot")"
    fi
    e2e_key ctrl+c
    e2e_check_exit "$name: Ctrl+C ends the program" 20
    e2e_no_sanitizer_report "$name"
}

run dpi192 2560x1440 192 2
run dpi144 1920x1080 144 2
run dpi120 1280x1024 120 1
run qtscale 1920x1080 96 2 QT_SCALE_FACTOR=1.5
run policy 1920x1080 144 2 QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough

e2e_finish
