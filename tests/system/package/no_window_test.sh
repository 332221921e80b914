#!/bin/sh
# "--help" (also "--hilfe", "-h") and "--version" answer without any display:
# they must come before the window system is touched, print to standard output
# and exit with 0.
# Usage: no_window_test.sh PROGRAM VERSION
set -u
program=$1
version=$2
fail=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Runs the program without a display; an attempt to open a window fails.
bare() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>/dev/null
}

if ! bare --version; then
    echo "--version: exit status not 0" >&2; fail=1
elif [ "$(cat "$out")" != "planetenschleifen $version" ]; then
    echo "--version printed: $(cat "$out")" >&2; fail=1
fi

for word in --help --hilfe -h; do
    if ! bare "$word"; then
        echo "$word: exit status not 0" >&2; fail=1
    elif ! head -n 1 "$out" | grep -q '^Aufruf: planetenschleifen \[WORT\]$'; then
        echo "$word printed no usage line first" >&2; fail=1
    fi
done

# Standard output that cannot be written: a German reason on standard
# error and exit status 1, not 0 with the text lost.
for word in --help --version; do
    if env -u DISPLAY "$program" "$word" >/dev/full 2>"$out"; then
        echo "$word > /dev/full: exit status 0" >&2; fail=1
    elif [ "$(cat "$out")" != "planetenschleifen: Die Standardausgabe konnte nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät" ]; then
        echo "$word > /dev/full printed: $(cat "$out")" >&2; fail=1
    fi
done

# A preset word does need the window: without a display it must not pass
# for an answer of its own.
if bare --helpMars; then
    echo "--helpMars: ended with 0 without a display" >&2; fail=1
fi
exit $fail
