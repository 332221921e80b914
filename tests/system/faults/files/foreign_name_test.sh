#!/bin/bash
# A message names the file exactly, even where its name has characters
# that Windows-1252, the program's own code page, lacks: the program is
# started under the name "Ωmega планеты" (so its snapshots are named
# "Ωmega планеты0.gif" ...) in a folder that is deleted under it, and the
# box of a failed "s" must show that name, in its caption and its text.
#
# Usage: foreign_name_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=$(readlink -f "${1:?usage: foreign_name_test.sh path/to/planetenschleifen}")
name="Ωmega планеты"

messages="$E2E_DIR/messages"
export E2E_MESSAGE_LOG=$messages
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
spy=$(e2e_message_spy) || e2e_fail "cannot build the message spy: $(tail -n 5 "$E2E_DIR/message-spy.log")"

mkdir "$E2E_DIR/bin" "$E2E_DIR/work"
ln "$exe" "$E2E_DIR/bin/$name" 2>/dev/null || cp "$exe" "$E2E_DIR/bin/$name"
e2e_start_xvfb 800x600
LD_PRELOAD=$spy e2e_start_program -C "$E2E_DIR/work" "$E2E_DIR/bin/$name" Marsgeozentrisch
main=$(e2e_wait_window "$name" 60) || e2e_fail "no main window named $name"
rmdir "$E2E_DIR/work"
sleep 1
e2e_focus "$main"
# The library's helpers look for the usual caption; this one waits for the box
# captioned with the program's own name.
boxes() {
    xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | grep -vx "$main"
}
e2e_key s
for i in $(seq 300); do
    [ -n "$(boxes)" ] && break
    sleep 0.1
done
e2e_check "a message box captioned \"$name\"" [ -n "$(boxes)" ]
# The German quotation marks are the message's own.
# shellcheck disable=SC1111
e2e_check_eq "the box's caption and text" \
    "$name"$'\t'"Die Datei „${name}0.gif“ konnte nicht geschrieben werden: Das aktuelle Verzeichnis wurde gelöscht" \
    "$(cat "$messages")"
e2e_key Return
for i in $(seq 100); do
    [ -z "$(boxes)" ] && break
    sleep 0.1
done
e2e_check_eq "Return closes the box" "" "$(boxes)"
kill -TERM "$E2E_PROGRAM_PID"
e2e_check_exit "exit code after SIGTERM" 10
e2e_no_sanitizer_report "foreign name"
e2e_finish
