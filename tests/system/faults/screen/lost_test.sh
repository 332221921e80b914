#!/bin/bash
# The display goes away under the running program: the X server ends
# while the demonstration runs and while a set-up question is open, and
# the window is killed (as xkill does) during a slow step. Each time the
# program ends within 5 s with exit code 1 and says in German on standard
# error that the connection to the screen broke, with no English Qt text.
#
# Usage: lost_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=$(readlink -f "${1:?usage: lost_test.sh path/to/planetenschleifen}")
LOST="Die Verbindung zum Bildschirm (Anzeige „:[0-9]*“) ist abgebrochen"

# lost WHAT: the program has just lost its display.
lost() {
    local what=$1 rc=0 err=$E2E_DIR/program.err
    e2e_wait_exit 5 || rc=$?
    e2e_check_eq "$what: exit code" 1 "$rc"
    e2e_check "$what: says '$LOST'" grep -q "^planetenschleifen: $LOST" "$err"
    e2e_check "$what: no other line on standard error" [ "$(wc -l <"$err")" = 1 ]
    e2e_no_sanitizer_report "$what"
    [ "$rc" = 1 ] && [ "$(wc -l <"$err")" = 1 ] || { e2e_log "$what: standard error was:"; head -n 5 "$err" >&2; }
}

# The server ends while the demonstration runs.
e2e_start_xvfb 1024x768
e2e_start_program "$exe" Marsgeozentrisch
e2e_wait_window planetenschleifen 60 >/dev/null || e2e_fail "no main window"
sleep 1
e2e_stop_xvfb
lost "server ended while running"

# The server ends while a question is open.
e2e_start_xvfb 1024x768
e2e_start_program "$exe"
e2e_wait_window Eingabe 60 >/dev/null || e2e_fail "no question"
e2e_stop_xvfb
lost "server ended in a question"

# The window is killed in the middle of a step's 3.2 s wait.
e2e_start_xvfb 1024x768
e2e_start_program "$exe" Marsgeozentrisch
wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
sleep 1
e2e_focus "$wid"
xdotool key --delay 300 Left Left Left Left
sleep 3
xdotool windowkill "$wid"
lost "window killed"

e2e_finish
