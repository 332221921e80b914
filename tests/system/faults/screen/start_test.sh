#!/bin/bash
# Starts without a display the program can use: DISPLAY unset, DISPLAY
# naming a display no server holds, only WAYLAND_DISPLAY set (with and
# without a Wayland session type), an X server of 256 colours, and one that
# refuses the program (no key to it, as after sudo), with and without a
# command-line word. Each must end within 30 s with exit
# code 1 and a German text on standard error saying what is wrong, with
# no English Qt text, no crash and no core file in the working folder.
#
# Usage: start_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=${1:?usage: start_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")

# A core file would land in the working folder with the usual pattern; let
# one be written if the program aborts.
ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)" 2>/dev/null || true

# A display number that no server holds: neither its lock file nor its socket exists.
free_display() {
    local n
    for n in $(seq $((500 + RANDOM % 400)) 999); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo ":$n"; return 0; }
    done
    return 1
}

# run NAME WANT-TEXT ENV-ARGS... -- PROGRAM-ARGS...: the program under env
# with ENV-ARGS in a folder of its own; checks the exit code, the text and
# that no core file was left.
run() {
    local name=$1 want=$2 folder rc=0 envargs=()
    shift 2
    while [ "$1" != -- ]; do envargs+=("$1"); shift; done
    shift
    folder="$E2E_DIR/$name"
    mkdir "$folder"
    (cd "$folder" && exec timeout -s KILL 30 env "${envargs[@]}" QT_QPA_PLATFORM= "$exe" "$@") \
        >"$folder/out" 2>"$folder/err" || rc=$?
    e2e_check_eq "$name: exit code" 1 "$rc"
    e2e_check "$name: says '$want' on standard error" grep -q "$want" "$folder/err"
    e2e_check "$name: names the program" grep -q "^planetenschleifen: " "$folder/err"
    e2e_check "$name: no English Qt text" bash -c "! grep -qiE 'reinstall|application|plugin|QPainter|could not' '$folder/err'"
    e2e_check "$name: no core file" bash -c "[ -z \"\$(ls '$folder' | grep -v '^out\$\|^err\$')\" ]"
    e2e_no_sanitizer_report "$name"
    [ "$rc" = 1 ] || { e2e_log "$name: standard error was:"; head -n 5 "$folder/err" >&2; }
}

nowhere=$(free_display) || e2e_fail "no free display number"
e2e_log "no server on $nowhere"
NO_DISPLAY="Keine grafische Anzeige gefunden"
run unset "$NO_DISPLAY (die Umgebungsvariable DISPLAY ist nicht gesetzt)" \
    -u DISPLAY -u WAYLAND_DISPLAY -- Marsgeozentrisch
run nowhere "$NO_DISPLAY (die Anzeige „$nowhere“ antwortet nicht)" DISPLAY="$nowhere" --
run wayland-only "$NO_DISPLAY" -u DISPLAY WAYLAND_DISPLAY=wayland-planeten-none -- Marsgeozentrisch
run wayland-session "$NO_DISPLAY" -u DISPLAY WAYLAND_DISPLAY=wayland-planeten-none XDG_SESSION_TYPE=wayland --

# 256 colours: the questions' dialog crashed in its first paint, a preset
# run showed a black screen.
e2e_start_xvfb 1024x768 8
DEPTH="zeigt nur 8 Bit Farbtiefe; das Programm braucht mindestens 16 Bit"
run 8bit-questions "$DEPTH" DISPLAY="$DISPLAY" --
run 8bit-preset "$DEPTH" DISPLAY="$DISPLAY" -- Marsgeozentrisch

# A server that lets in only who holds its key, the key in a file of its
# own that matches every display number; the program is given none.
key=$E2E_DIR/server.key
python3 -c 'import os, sys
cookie = os.urandom(16)
name = b"MIT-MAGIC-COOKIE-1"
field = lambda b: len(b).to_bytes(2, "big") + b
open(sys.argv[1], "wb").write(b"\xff\xff" + field(b"") + field(b"") + field(name) + field(cookie))' "$key"
E2E_XVFB_ARGS=(-auth "$key")
XAUTHORITY=$key e2e_start_xvfb 1024x768
E2E_XVFB_ARGS=()
REFUSED="Die grafische Anzeige „$DISPLAY“ verweigert dem Programm die Verbindung"
run refused-questions "$REFUSED" DISPLAY="$DISPLAY" XAUTHORITY="$E2E_DIR/no-key" --
run refused-preset "$REFUSED" DISPLAY="$DISPLAY" XAUTHORITY="$E2E_DIR/no-key" -- Marsgeozentrisch
e2e_check "refused: no English text of the X library" bash -c "! grep -qi 'authoriz' '$E2E_DIR'/refused-*/err"

e2e_finish
