# A screen that changes size while the program runs: Xephyr -resizeable
# nested in the test's Xvfb, made smaller or larger by resizing its window
# there, and a window manager on it. Source after tests/system/e2e/lib.sh, and
# call the functions directly, not inside $(...).
#
#   nested_start SIZE          Xephyr of SIZE (WxH) on a free display inside the
#                              current one; exports DISPLAY as the nested one
#   nested_resize W H          the nested screen becomes W x H
#   nested_start_openbox       openbox on the nested screen, once it manages it
#   nested_wait_geometry WID GEOMETRY [SECS]
#                              status 0 once the window's "X Y W H" is GEOMETRY

for tool in Xephyr xrandr openbox xprop; do
    command -v "$tool" >/dev/null || e2e_fail "tool '$tool' missing (scripts/setup installs it)"
done

NESTED_PID=""
NESTED_WM_PID=""
NESTED_OUTER=""
NESTED_WINDOW=""

# The program goes first, then what it runs on, then lib.sh's own clean-up.
nested_cleanup() {
    local status=$?
    e2e__stop_pid "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=""
    e2e__stop_pid "$NESTED_WM_PID"
    e2e__stop_pid "$NESTED_PID"
    (exit "$status")
    e2e_cleanup
}
trap nested_cleanup EXIT

nested_start() {
    local size=$1 dfile=$E2E_DIR/nested.display i
    NESTED_OUTER=$DISPLAY
    : >"$dfile"
    Xephyr -displayfd 3 -resizeable -screen "$size" -nolisten tcp -noreset \
        3>"$dfile" >"$E2E_DIR/xephyr.log" 2>&1 &
    NESTED_PID=$!
    for i in $(seq 300); do
        grep -q '^[0-9][0-9]*$' "$dfile" 2>/dev/null && break
        kill -0 "$NESTED_PID" 2>/dev/null || e2e_fail "Xephyr ended at start"
        sleep 0.1
    done
    grep -q '^[0-9][0-9]*$' "$dfile" || e2e_fail "Xephyr gave no display number within 30 s"
    export DISPLAY=":$(head -n 1 "$dfile")"
    for i in $(seq 300); do
        NESTED_WINDOW=$(DISPLAY=$NESTED_OUTER xdotool search --onlyvisible --class Xephyr 2>/dev/null | head -n 1)
        [ -n "$NESTED_WINDOW" ] && xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    [ -n "$NESTED_WINDOW" ] || e2e_fail "no Xephyr window on $NESTED_OUTER"
    e2e_log "Xephyr $size on $DISPLAY inside $NESTED_OUTER"
}

nested_resize() {
    local w=$1 h=$2 i
    DISPLAY=$NESTED_OUTER xdotool windowsize "$NESTED_WINDOW" "$w" "$h"
    for i in $(seq 100); do
        xdpyinfo 2>/dev/null | grep -q "dimensions: *${w}x$h " && break
        sleep 0.1
    done
    xdpyinfo | grep -q "dimensions: *${w}x$h " || e2e_fail "nested screen not ${w}x$h within 10 s"
    # Xephyr brings its RandR outputs up to date only when a client asks, as
    # a desktop's display settings do when a screen is plugged in; then the
    # clients hear of the new size.
    xrandr >/dev/null 2>&1
    e2e_log "nested screen now ${w}x$h"
}

nested_start_openbox() {
    local i
    openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
    NESTED_WM_PID=$!
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || e2e_fail "openbox not running"
    e2e_log "openbox on $DISPLAY"
}

nested_wait_geometry() {
    local wid=$1 want=$2 secs=${3:-10} i
    for i in $(seq $((secs * 10))); do
        [ "$(e2e_window_geometry "$wid")" = "$want" ] && return 0
        sleep 0.1
    done
    return 1
}
