# Shared functions of the end-to-end tests: a private X server, the program
# under it, keys, screenshots, and a clean-up that always runs.
#
# Source it from bash:   source "$(dirname "$0")/lib.sh"
# It makes a private folder $E2E_DIR, sets XDG_RUNTIME_DIR inside it and
# installs an EXIT trap that stops the program and the X server it started
# and removes the folder (E2E_KEEP=1 keeps the folder for a look).
#
# Call e2e_start_xvfb and e2e_start_program directly, not inside $(...):
# the processes must be children of the script's own shell.
#
#   e2e_start_xvfb 1024x768 [DEPTH]      private server on a free display (24 bits deep); exports DISPLAY;
#                                        the array E2E_XVFB_ARGS holds further arguments for it
#   e2e_stop_xvfb
#   e2e_start_program [-C dir] exe args  starts the program (stdout/stderr in $E2E_DIR)
#   wid=$(e2e_wait_window NAME [secs])   id of the visible window named exactly NAME
#   e2e_window_name WID                  its name (caption)
#   e2e_window_geometry WID              "X Y WIDTH HEIGHT", absolute
#   e2e_focus WID
#   e2e_key KEY...                       xdotool key names: ctrl+c Escape Return a F3 ...
#   e2e_type TEXT
#   e2e_running                          status 0 while the program runs
#   e2e_wait_exit [secs]                 status and $E2E_EXIT_CODE: its exit code, 124 on timeout
#   e2e_screenshot FILE                  the whole screen as PNG
#   e2e_pixel FILE X Y                   "R,G,B" of one pixel, 0..255 each
#   e2e_color_count FILE                 number of different colours in the picture
#   e2e_check COND-TEXT CMD...           runs CMD; on failure reports and remembers
#   e2e_check_eq WHAT EXPECTED ACTUAL
#   e2e_fail MESSAGE                     reports and ends the script at once
#   e2e_finish                           exit status: 0 if every check passed

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/planeten-e2e.XXXXXX") || exit 1
E2E_XVFB_PID=""
E2E_PROGRAM_PID=""
E2E_EXIT_CODE=""
E2E_FAILURES=0
E2E_SERVERS=0
E2E_XVFB_ARGS=()

export XDG_RUNTIME_DIR="$E2E_DIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

e2e_log() {
    echo "[e2e $(date +%H:%M:%S)] $*" >&2
}

# Sends TERM, waits up to 5 s, then KILL; only for a pid this script started.
e2e__stop_pid() {
    local pid=$1 i
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    kill -TERM "$pid" 2>/dev/null
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

e2e__dump_logs() {
    local f
    for f in "$E2E_DIR"/program.err "$E2E_DIR"/xvfb.*.log; do
        [ -s "$f" ] || continue
        echo "----- $(basename "$f") (last lines)" >&2
        tail -n 20 "$f" >&2
    done
}

e2e_cleanup() {
    local status=$?
    trap - EXIT INT TERM
    e2e__stop_pid "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=""
    e2e__stop_pid "$E2E_XVFB_PID"
    E2E_XVFB_PID=""
    if [ "$status" -ne 0 ]; then e2e__dump_logs; fi
    if [ "${E2E_KEEP:-0}" = 1 ]; then
        e2e_log "kept $E2E_DIR"
    else
        rm -rf "$E2E_DIR"
    fi
    exit "$status"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

e2e_fail() {
    e2e_log "FAIL: $*"
    exit 1
}

e2e_check() {
    local what=$1
    shift
    if "$@"; then
        e2e_log "ok: $what"
    else
        e2e_log "FAIL: $what"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

e2e_check_eq() {
    if [ "$2" = "$3" ]; then
        e2e_log "ok: $1 = '$3'"
    else
        e2e_log "FAIL: $1: expected '$2', got '$3'"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

e2e_finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        e2e_log "$E2E_FAILURES check(s) failed"
        exit 1
    fi
    e2e_log "all checks passed"
    exit 0
}

e2e__require() {
    local t
    for t in Xvfb xdotool xwininfo xdpyinfo import convert; do
        command -v "$t" >/dev/null || e2e_fail "tool '$t' missing (scripts/setup installs it)"
    done
}
e2e__require

# Starts a private X server of the given size (WIDTHxHEIGHT) on a display
# number it finds free itself, so that parallel tests never collide. The
# root window is black: anything white on a screenshot is the program's.
e2e_start_xvfb() {
    local size=$1 depth=${2:-24} n=$((E2E_SERVERS + 1)) dfile i
    e2e_stop_xvfb
    E2E_SERVERS=$n
    dfile="$E2E_DIR/display.$n"
    : >"$dfile"
    Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp -br -noreset "${E2E_XVFB_ARGS[@]}" \
        3>"$dfile" >"$E2E_DIR/xvfb.$n.log" 2>&1 &
    E2E_XVFB_PID=$!
    for i in $(seq 300); do
        grep -q '^[0-9][0-9]*$' "$dfile" 2>/dev/null && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb ended at start"
        sleep 0.1
    done
    grep -q '^[0-9][0-9]*$' "$dfile" || e2e_fail "Xvfb gave no display number within 30 s"
    export DISPLAY=":$(head -n 1 "$dfile")"
    for i in $(seq 300); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || e2e_fail "X server $DISPLAY not answering"
    e2e_log "Xvfb ${size}x$depth on $DISPLAY"
}

e2e_stop_xvfb() {
    e2e__stop_pid "$E2E_XVFB_PID"
    E2E_XVFB_PID=""
}

e2e_start_program() {
    local dir=$E2E_DIR
    if [ "${1:-}" = "-C" ]; then
        dir=$2
        shift 2
    fi
    local exe=$1
    shift
    [ -x "$exe" ] || e2e_fail "program '$exe' not found"
    [ -z "$E2E_PROGRAM_PID" ] || e2e__stop_pid "$E2E_PROGRAM_PID"
    E2E_EXIT_CODE=""
    (cd "$dir" && QT_QPA_PLATFORM=xcb exec "$exe" "$@") >"$E2E_DIR/program.out" 2>"$E2E_DIR/program.err" &
    E2E_PROGRAM_PID=$!
    e2e_log "started $(basename "$exe") $* (pid $E2E_PROGRAM_PID) in $dir"
}

e2e_running() {
    [ -n "$E2E_PROGRAM_PID" ] && kill -0 "$E2E_PROGRAM_PID" 2>/dev/null
}

# Prints the id of the first visible window whose name is exactly NAME.
e2e_wait_window() {
    local name=$1 secs=${2:-60} i wid
    for i in $(seq $((secs * 10))); do
        wid=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
        if [ -n "$wid" ]; then
            echo "$wid"
            return 0
        fi
        e2e_running || { e2e_log "program ended before its window showed"; return 1; }
        sleep 0.1
    done
    e2e_log "no window '$name' within $secs s"
    return 1
}

e2e_window_name() {
    xdotool getwindowname "$1"
}

e2e_window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

e2e_focus() {
    xdotool windowfocus "$1" 2>/dev/null
}

# Keys go through the XTEST extension to the window that has the focus, as
# from a real keyboard (synthetic events sent to a window are marked so).
e2e_key() {
    xdotool key --delay 60 "$@"
}

e2e_type() {
    xdotool type --delay 60 "$1"
}

e2e_wait_exit() {
    local secs=${1:-30} i
    [ -n "$E2E_PROGRAM_PID" ] || { E2E_EXIT_CODE=""; return 1; }
    for i in $(seq $((secs * 10))); do
        kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
        e2e_log "program still running after $secs s"
        E2E_EXIT_CODE=124
        return 124
    fi
    wait "$E2E_PROGRAM_PID"
    E2E_EXIT_CODE=$?
    E2E_PROGRAM_PID=""
    return "$E2E_EXIT_CODE"
}

e2e_screenshot() {
    import -window root "$1"
}

e2e_pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | awk '{ print $1 "," $2 "," $3 }'
}

e2e_color_count() {
    convert "$1" -unique-colors -format '%w' info:
}

# --- Appended helpers: sanitizer reports, message box texts, picture difference.
#
#   e2e_no_sanitizer_report WHAT         check: the program's stderr holds no ASan/UBSan/LSan report
#   spy=$(e2e_message_spy)               builds a preload library that logs every QMessageBox::critical
#                                        box as caption, tab, text, one a line, to $E2E_MESSAGE_LOG
#   e2e_differing A B                    number of pixels in which two pictures differ
#
# --- Shared helpers of the scripts: colours, screen motion, dialogs, folders.
#
#   e2e_hex R,G,B                        "#RRGGBB", as ImageMagick's txt: output writes it
#   e2e_count_colour FILE R,G,B [GEOM]   pixels of exactly one colour, whole picture or WxH+X+Y
#   e2e_centroid FILE GEOM R,G,B...      "X Y N": centre and number of the pixels of these colours
#   e2e_at_least A B                     status 0 if A >= B (whole numbers)
#   e2e_moves FILE SECS                  status 0 once the screen differs from FILE in 20 pixels
#   e2e_settled FILE SECS [PAUSE]        screenshot into FILE once the screen holds still
#   e2e_question_open                    status 0 while a set-up question ("Eingabe") shows
#   e2e_other_windows MAIN               visible windows named planetenschleifen other than MAIN
#   box=$(e2e_wait_message_box MAIN)     waits up to 30 s for such a window (a message box)
#   e2e_wait_boxes_closed MAIN           waits up to 10 s until no such window is left
#   e2e_check_exit WHAT SECS             check: the program ends within SECS s with exit code 0
#   e2e_centred_in WID "X Y W H"         status 0 once, within 5 s, window WID stands in the middle
#                                        of that area (to a pixel); says where it is if not
#   e2e_tmpfs_works DIR OPTS [ro]        status 0 if a private mount namespace can mount a tmpfs
#   e2e_start_program_in_tmpfs DIR OPTS EXE ARGS...
#                                        the program in a tmpfs of its own, mounted on DIR

e2e_no_sanitizer_report() {
    local what=$1 err=$E2E_DIR/program.err
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$err" 2>/dev/null; then
        e2e_log "FAIL: $what: sanitizer report on stderr:"
        grep -m 5 -E 'ERROR: |runtime error:' "$err" >&2
        E2E_FAILURES=$((E2E_FAILURES + 1))
    else
        e2e_log "ok: $what: no sanitizer report"
    fi
}

# The text of a message box is drawn as pixels; to read it back, this
# library wraps the one Qt call that shows the program's error boxes and
# writes each text to $E2E_MESSAGE_LOG before the box shows. It is built
# on first use with the compiler and the Qt headers the build needs anyway.
e2e_message_spy() {
    local so=$E2E_DIR/message-spy.so src=$E2E_DIR/message-spy.cpp flags inc
    if [ ! -f "$so" ]; then
        flags=$(pkg-config --cflags --libs Qt6Widgets 2>/dev/null)
        if [ -z "$flags" ]; then
            inc=$(ls -d /usr/include/*/qt6 2>/dev/null | head -n 1)
            [ -n "$inc" ] || return 1
            flags="-I$inc -I$inc/QtCore -I$inc/QtGui -I$inc/QtWidgets -lQt6Widgets -lQt6Gui -lQt6Core"
        fi
        cat >"$src" <<'SPY'
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

using CriticalFunction = QMessageBox::StandardButton (*)(QWidget*, const QString&, const QString&,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton);

QMessageBox::StandardButton QMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                                  StandardButtons buttons, StandardButton defaultButton)
{
    if (const char* path = std::getenv("E2E_MESSAGE_LOG")) {
        if (std::FILE* f = std::fopen(path, "a")) {
            const QByteArray line = (title + QLatin1Char('\t') + text).toUtf8();
            std::fwrite(line.constData(), 1, size_t(line.size()), f);
            std::fputc('\n', f);
            std::fclose(f);
        }
    }
    static const auto real = reinterpret_cast<CriticalFunction>(dlsym(RTLD_NEXT,
        "_ZN11QMessageBox8criticalEP7QWidgetRK7QStringS4_6QFlagsINS_14StandardButtonEES6_"));
    return real ? real(parent, title, text, buttons, defaultButton) : QMessageBox::Ok;
}
SPY
        # shellcheck disable=SC2086
        g++ -std=c++17 -O1 -fPIC -shared -o "$so" "$src" $flags -ldl >"$E2E_DIR/message-spy.log" 2>&1 || return 1
    fi
    echo "$so"
}

e2e_differing() {
    compare -metric AE "$1" "$2" null: 2>&1 | awk 'NR == 1 { print int($1) }'
}

# Prints the colour R,G,B (0..255 each) as "#RRGGBB".
e2e_hex() {
    local IFS=,
    set -- $1
    printf '#%02X%02X%02X' "$1" "$2" "$3"
}

# Counts the pixels of exactly one colour, in the whole picture or in WxH+X+Y.
e2e_count_colour() {
    local file=$1 rgb=$2 geom=${3:-} negate=()
    # Black is counted as white on the negative, since everything else is
    # painted black first.
    if [ "$rgb" = 0,0,0 ]; then
        negate=(-negate)
        rgb=255,255,255
    fi
    convert "$file" ${geom:+-crop "$geom" +repage} "${negate[@]}" -fill black +opaque "rgb($rgb)" \
        -fill white -opaque "rgb($rgb)" -format '%[fx:int(mean * w * h + 0.5)]' info:
}

# Prints "X Y N": the centre of the pixels of the given colours within
# WxH+X+Y, in screen coordinates, and how many there are ("0 0 0" for none).
e2e_centroid() {
    local file=$1 geom=$2 ox oy pattern c
    shift 2
    ox=${geom#*+}
    oy=${ox#*+}
    ox=${ox%+*}
    pattern=$(for c in "$@"; do printf ' %s |' "$(e2e_hex "$c")"; done)
    convert "$file" -crop "$geom" +repage txt:- |
        awk -F'[,: ]+' -v p="${pattern%|}" -v ox="$ox" -v oy="$oy" '
            BEGIN { n = split(p, pat, "|") }
            { for (i = 1; i <= n; i++) if (index($0, pat[i])) { sx += $1; sy += $2; k++; break } }
            END { if (k) printf "%.2f %.2f %d\n", sx / k + ox, sy / k + oy, k; else print "0 0 0" }'
}

# Status 0 if the whole number A is at least B.
e2e_at_least() {
    [ "$1" -ge "$2" ]
}

# Status 0 once, within SECS seconds, a screenshot differs from FILE in 20 pixels or more.
e2e_moves() {
    local file=$1 secs=$2 now=${1%.png}-now.png i
    for i in $(seq $((secs * 2))); do
        sleep 0.5
        e2e_screenshot "$now"
        [ "$(e2e_differing "$file" "$now")" -ge 20 ] && return 0
    done
    return 1
}

# Screenshot into FILE once the screen has held still for PAUSE seconds
# (1 or 0.5, default 1); status 1 after SECS seconds.
e2e_settled() {
    local file=$1 secs=$2 pause=${3:-1} prev=${1%.png}-before.png tries i
    tries=$secs
    [ "$pause" = 0.5 ] && tries=$((secs * 2))
    e2e_screenshot "$prev"
    for i in $(seq "$tries"); do
        sleep "$pause"
        e2e_screenshot "$file" || e2e_fail "no screenshot"
        [ "$(e2e_differing "$prev" "$file")" = 0 ] && return 0
        mv "$file" "$prev"
    done
    return 1
}

# Status 0 while a set-up question (a visible window "Eingabe") shows.
e2e_question_open() {
    [ -n "$(xdotool search --onlyvisible --name '^Eingabe$' 2>/dev/null)" ]
}

# Prints the visible windows named planetenschleifen other than MAIN: message boxes.
e2e_other_windows() {
    xdotool search --onlyvisible --name '^planetenschleifen$' 2>/dev/null | grep -vx "$1"
}

# Prints the first window besides MAIN that shows within 30 s; nothing if
# none does or the program ends first.
e2e_wait_message_box() {
    local main=$1 box="" i
    for i in $(seq 300); do
        box=$(e2e_other_windows "$main" | head -n 1)
        [ -n "$box" ] && break
        e2e_running || break
        sleep 0.1
    done
    echo "$box"
}

# Waits up to 10 s until no window besides MAIN is left.
e2e_wait_boxes_closed() {
    local i
    for i in $(seq 100); do
        [ -z "$(e2e_other_windows "$1")" ] && break
        sleep 0.1
    done
}

# Check WHAT: the program ends within SECS seconds, with exit code 0.
e2e_check_exit() {
    local rc=0
    e2e_wait_exit "$2" || rc=$?
    e2e_check_eq "$1" 0 "$rc"
}

e2e_centred_in() {
    local wid=$1 area=$2 geometry i
    for i in $(seq 50); do
        geometry=$(e2e_window_geometry "$wid")
        awk -v g="$geometry" -v a="$area" 'BEGIN {
            split(g, w, " "); split(a, s, " ")
            dx = w[1] + w[3] / 2 - (s[1] + s[3] / 2); dy = w[2] + w[4] / 2 - (s[2] + s[4] / 2)
            exit !(dx * dx <= 1 && dy * dy <= 1) }' && return 0
        sleep 0.1
    done
    e2e_log "window $wid at ($geometry), not in the middle of ($area)"
    return 1
}

# Status 0 if a private mount namespace can mount a tmpfs with OPTS on DIR
# and write in it; with "ro", also remount it read-only so that it refuses writing.
e2e_tmpfs_works() {
    local dir=$1 opts=$2 ro=${3:-}
    unshare -m --propagation private sh -c '
        mount -t tmpfs -o "$2" tmpfs "$1" && touch "$1/w" && { [ "$3" != ro ] || { mount -o remount,ro "$1" && ! touch "$1/r"; }; }' \
        sh "$dir" "$opts" "$ro" 2>/dev/null
}

# Starts EXE ARGS in a mount namespace of its own, in a tmpfs with OPTS
# (mount options) mounted on DIR; DIR outside it stays as it is.
e2e_start_program_in_tmpfs() {
    local dir=$1 opts=$2
    shift 2
    e2e_start_program -C "$dir" /usr/bin/unshare -m --propagation private sh -c '
        mount -t tmpfs -o "$2" tmpfs "$1" && cd "$1" && shift 2 && exec "$@"' sh "$dir" "$opts" "$@"
}
