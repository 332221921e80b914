#!/bin/bash
# The program started with standard streams closed, as a desktop starter or
# a careless script may leave them: with standard output and error closed,
# and with all three closed. Each time the program must find /dev/null on
# the closed descriptors (not its own pipe or the X connection), show its
# window, keep running, and end with exit code 0 on SIGTERM.
#
# Usage: closed_streams_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=${1:?usage: closed_streams_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")
e2e_start_xvfb 800x600

# Starts the program with the descriptors CLOSING names closed (out+err or all). Qt's
# warnings, which go to standard error, are wanted here: without a runtime
# folder Qt writes one at start.
start_closed() {
    local closing=$1
    shift
    E2E_EXIT_CODE=""
    case $closing in
    out+err) (cd "$E2E_DIR" && exec env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb "$exe" "$@" >&- 2>&-) & ;;
    all) (cd "$E2E_DIR" && exec env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb "$exe" "$@" <&- >&- 2>&-) & ;;
    esac
    E2E_PROGRAM_PID=$!
    e2e_log "started $(basename "$exe") $* with $closing closed (pid $E2E_PROGRAM_PID)"
}

for closing in out+err all; do
    start_closed "$closing" Marsgeozentrisch
    wid=$(e2e_wait_window planetenschleifen 30)
    e2e_check "$closing closed: the window shows" [ -n "$wid" ]
    sleep 2
    e2e_check "$closing closed: the program still runs 2 s later" e2e_running
    if e2e_running; then
        fds=""
        for fd in 0 1 2; do fds="$fds $fd:$(readlink "/proc/$E2E_PROGRAM_PID/fd/$fd" 2>/dev/null)"; done
        case $closing in
        out+err) expected_in=$(readlink /proc/self/fd/0) ;;
        all) expected_in=/dev/null ;;
        esac
        e2e_check_eq "$closing closed: the standard descriptors" " 0:$expected_in 1:/dev/null 2:/dev/null" "$fds"
        kill -TERM "$E2E_PROGRAM_PID"
        rc=0
        e2e_wait_exit 10 || rc=$?
        e2e_check_eq "$closing closed: exit code after SIGTERM" 0 "$rc"
        [ "$rc" != 124 ] || e2e__stop_pid "$E2E_PROGRAM_PID"
    fi
    E2E_PROGRAM_PID=""
done
e2e_finish
