#!/bin/bash
# The desktop's screen saver (GNOME, KDE, Xfce keep their own idle time):
# on a private session bus a stand-in for org.freedesktop.ScreenSaver
# (saver_stub) logs what the program asks. While the animation runs the
# program holds one inhibition; paused it gives it back, running again it
# asks anew, and at its end the desktop is left holding nothing for it.
#
# Usage: saver_test.sh path/to/planetenschleifen path/to/saver_stub
source "$(dirname "$0")/../../e2e/lib.sh"

exe=$(readlink -f "${1:?usage: saver_test.sh planetenschleifen saver_stub}")
stub=$(readlink -f "${2:?usage: saver_test.sh planetenschleifen saver_stub}")
log=$E2E_DIR/saver.log

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_DIR/bus" >/dev/null 2>&1 &
bus=$!
# The script's status goes on to lib.sh's clean-up.
trap 'saver_status=$?; kill "$bus" "${stub_pid:-}" 2>/dev/null; (exit "$saver_status"); e2e_cleanup' EXIT
for _ in $(seq 100); do [ -s "$E2E_DIR/bus" ] && break; sleep 0.1; done
[ -s "$E2E_DIR/bus" ] || e2e_fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$E2E_DIR/bus")
"$stub" >"$log" 2>"$E2E_DIR/saver.err" &
stub_pid=$!
for _ in $(seq 100); do grep -q ready "$log" && break; sleep 0.1; done
grep -q ready "$log" || e2e_fail "the stand-in did not start: $(cat "$E2E_DIR/saver.err")"

# What the stand-in holds for the program: inhibitions minus their ends.
held() {
    echo $(($(grep -c '^inhibit ' "$log") - $(grep -c -E '^(uninhibit|gone) ' "$log")))
}
# Waits up to 5 s for the count of held inhibitions.
held_becomes() {
    for _ in $(seq 50); do [ "$(held)" = "$1" ] && return 0; sleep 0.1; done
    return 1
}

e2e_start_xvfb 1024x768
e2e_start_program "$exe" Marsgeozentrisch
wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
e2e_focus "$wid"
e2e_check "running: the desktop holds one inhibition" held_becomes 1
e2e_check "its reason is German" grep -q "^inhibit [0-9]* .* Die Animation läuft$" "$log"

e2e_key p
e2e_check "paused: the program gave it back" held_becomes 0

e2e_key x
e2e_check "running again: one again" held_becomes 1
e2e_check "asked anew, not twice at once" [ "$(grep -c '^inhibit ' "$log")" = 2 ]

e2e_key ctrl+c
e2e_check_exit "Ctrl+C ends the program" 20
e2e_check "ended: the desktop holds nothing for it" held_becomes 0
e2e_no_sanitizer_report "desktop saver"
e2e_finish
