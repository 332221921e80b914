#!/bin/bash
# Qt's English remarks for developers reach nobody: not the user of the
# program, started where Qt finds something to remark on (no
# XDG_RUNTIME_DIR, or one that others may read), and not the reader of a
# build's log, which holds what the glyph baker and the tests' listing say
# as the build runs them.
#
# Usage: chatter_test.sh path/to/planetenschleifen path/to/bake_glyphs path/to/qt_test
source "$(dirname "$0")/../../e2e/lib.sh"

exe=$(readlink -f "${1:?usage: chatter_test.sh program baker qt_test}")
baker=$(readlink -f "${2:?usage: chatter_test.sh program baker qt_test}")
qt_test=$(readlink -f "${3:?usage: chatter_test.sh program baker qt_test}")

# quiet WHAT FILE: FILE (standard error) is empty.
quiet() {
    e2e_check "$1: nothing on standard error" [ ! -s "$2" ]
    [ -s "$2" ] && { e2e_log "$1: standard error was:"; head -n 5 "$2" >&2; }
    return 0
}

e2e_start_xvfb 1024x768
open_runtime=$E2E_DIR/open-runtime
mkdir -m 755 "$open_runtime"
for case in unset open; do
    if [ "$case" = unset ]; then unset XDG_RUNTIME_DIR; else export XDG_RUNTIME_DIR=$open_runtime; fi
    e2e_start_program "$exe" Marsgeozentrisch
    wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "$case: no main window"
    sleep 0.5
    e2e_focus "$wid"
    e2e_key p x
    e2e_key ctrl+c
    e2e_check_exit "XDG_RUNTIME_DIR $case: Ctrl+C ends the program" 20
    quiet "XDG_RUNTIME_DIR $case: the program" "$E2E_DIR/program.err"
done

unset XDG_RUNTIME_DIR
rc=0
"$baker" "$E2E_DIR/GlyphTable.cpp" >"$E2E_DIR/baker.out" 2>"$E2E_DIR/baker.err" || rc=$?
e2e_check_eq "the glyph baker: exit code" 0 "$rc"
quiet "the glyph baker" "$E2E_DIR/baker.err"
rc=0
"$qt_test" --gtest_list_tests >"$E2E_DIR/list.out" 2>"$E2E_DIR/list.err" || rc=$?
e2e_check_eq "a Qt test listing its tests: exit code" 0 "$rc"
quiet "a Qt test listing its tests" "$E2E_DIR/list.err"

e2e_finish
