#!/bin/bash
# The program on screens of many shapes: 320 x 240, 1024 x 768,
# 1920 x 1080, 3840 x 2160, a portrait 768 x 1024 and a strip only 60 rows
# high. At each size the main window must cover the screen, 200 steps must
# be drawn (single-step mode, one key each, so the count is exact), a
# snapshot must show the screen's top-left part of at most 1280 x 1024
# pixels, the run goes on when switched to running freely, and Esc ends
# it with exit code 0 and no sanitizer report.
#
# The preset "MarsgeozentrischBerechnung" is geocentric, without
# eccentricity, in single-step mode. The epicycle centre then turns
# uniformly around the Earth, 1.5732 degrees a step from 90 degrees, so
# after 200 steps (the last one drawn at step 199) it stands at 43.07
# degrees; that is read off the screen where the scene is large enough.
#
# Usage: screens_test.sh path/to/planetenschleifen
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: screens_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")
start=$(date +%s)

STEPS=200
STEP_DEGREES=1.5732
LIGHT_BLUE=0,0,252
# The construction point: dim fill with a light-grey rim.
POINT_FILL=14,14,14
POINT_RIM=196,196,196

within() {
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t) }'
}

run() {
    local size=$1 w=${1%x*} h=${1#*x} t0
    local s=$((h - 1 - 50)) c=$(((w - h) / 2)) ox oy folder shot gw gh wid
    t0=$(date +%s)
    folder="$E2E_DIR/run-$size"
    mkdir "$folder"
    e2e_log "--- $size"
    e2e_start_xvfb "$size"
    e2e_start_program -C "$folder" "$exe" MarsgeozentrischBerechnung
    wid=$(e2e_wait_window planetenschleifen 60) || { e2e_check "$size: a main window" false; return; }
    e2e_check_eq "$size: window geometry (x y w h)" "0 0 $w $h" "$(e2e_window_geometry "$wid")"
    sleep 1
    e2e_focus "$wid"

    # Seven right arrows take the pause after a step down to 1 ms; each
    # key draws one step. 200 keys fit in the key buffer of 255, so none
    # is lost however far the program falls behind.
    xdotool key --delay 10 --repeat 7 --repeat-delay 10 Right
    xdotool key --delay 10 --repeat $((STEPS - 7)) --repeat-delay 10 x
    shot="$E2E_DIR/steps-$size.png"
    e2e_check "$size: the screen settles after $STEPS steps" e2e_settled "$shot" 120
    e2e_check "$size: the program runs" e2e_running

    # The scene: s + 1 pixels square at (c, 0), the Earth at its centre.
    if [ "$s" -ge 150 ]; then
        read -r ox oy n <<<"$(e2e_centroid "$shot" 15x15+$((c + s / 2 - 7))+$((s / 2 - 7)) $LIGHT_BLUE)"
        e2e_check "$size: the Earth's disc ($n pixels) at ($ox, $oy) near ($((c + s / 2)), $((s / 2)))" \
            awk -v n="$n" -v x="$ox" -v y="$oy" -v ex="$((c * 2 + s))" -v ey="$s" \
            'BEGIN { exit !(n >= 50 && (2 * x - ex) ^ 2 + (2 * y - ey) ^ 2 <= 16) }'
        local r=$((s * 1523 / 6000 + 40))
        read -r px py m <<<"$(e2e_centroid "$shot" $((2 * r))x$((2 * r))+$((c + s / 2 - r))+$((s / 2 - r)) $POINT_FILL $POINT_RIM)"
        local angle
        angle=$(awk -v x="$px" -v y="$py" -v cx="$ox" -v cy="$oy" \
            'BEGIN { a = atan2(cy - y, x - cx) * 45 / atan2(1, 1); if (a < 0) a += 360; printf "%.2f\n", a }')
        local want
        want=$(awk -v s="$STEP_DEGREES" -v n="$STEPS" 'BEGIN { a = 90 + (n - 1) * s; while (a >= 360) a -= 360; printf "%.2f\n", a }')
        # Half a step, and a pixel at the point's distance for the lines
        # drawn over the point: below a step where the scene is 400 pixels
        # or more, so a lost or an extra step shows.
        local tol
        tol=$(awk -v s="$STEP_DEGREES" -v r="$((s * 1523 / 6000))" 'BEGIN { printf "%.2f\n", s / 2 + 45 / atan2(1, 1) / r }')
        e2e_check "$size: after $STEPS steps the epicycle centre at $angle degrees ($m pixels), want $want +- $tol" \
            within "$angle" "$want" "$tol"
    fi

    # The snapshot shows the screen as the last step left it, cut to
    # 1280 x 1024 from the top-left.
    gw=$((w < 1280 ? w : 1280))
    gh=$((h < 1024 ? h : 1024))
    e2e_key s
    local gif="$folder/planetenschleifen0.gif"
    for _ in $(seq 300); do
        [ -s "$gif" ] && break
        sleep 0.1
    done
    sleep 0.5
    e2e_check_eq "$size: the snapshot" "GIF ${gw}x$gh" "$(identify -regard-warnings -format '%m %wx%h' "$gif" 2>&1)"
    # The point's dim fill is no palette colour: the file has it as the
    # last entry of its colour table. Every other pixel is the screen's.
    local last
    last=$(identify -verbose "$gif" | awk '/Colormap:/ { f = 1; next } f && $1 == "255:" { print $3; exit }')
    convert "$shot" -crop "${gw}x$gh+0+0" +repage -fill "${last:-none}" -opaque "$(e2e_hex $POINT_FILL)" "$E2E_DIR/top-left.png"
    e2e_check_eq "$size: pixels of the snapshot unlike the screen" 0 "$(e2e_differing "$gif" "$E2E_DIR/top-left.png")"

    # Running freely, still at 1 ms a step.
    e2e_key e
    e2e_check "$size: running freely, the screen moves" e2e_moves "$shot" 20
    e2e_check "$size: the program runs" e2e_running
    e2e_key Escape
    e2e_check_exit "$size: exit code after Esc" 60
    e2e_no_sanitizer_report "$size"
    e2e_check_eq "$size: files written" "planetenschleifen0.gif" "$(ls -A "$folder")"
    e2e_log "$size took $(($(date +%s) - t0)) s"
}

for size in 320x240 1024x768 1920x1080 3840x2160 768x1024 1024x60; do
    run "$size"
done
e2e_log "ran $(($(date +%s) - start)) s"

e2e_finish
