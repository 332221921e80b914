#!/bin/bash
# The export tool as a user runs it: its CSV read back by Python's csv
# module against the model, its GIF checked by gifsicle, and bad input:
# wrong options, sizes, spans, missing folders, a full file system and a
# file-size limit, each with a German message, a non-zero exit and no file
# left behind (an earlier file of the same name keeps its bytes); an end
# signal while the film is written leaves nothing either.
#
# Usage: cli_test.sh path/to/planetenschleifen-export VERSION
source "$(dirname "$0")/../system/e2e/lib.sh"

tool=$(readlink -f "${1:?usage: cli_test.sh path/to/planetenschleifen-export VERSION}")
version=${2:?usage: cli_test.sh path/to/planetenschleifen-export VERSION}
here=$(cd "$(dirname "$0")" && pwd)
work="$E2E_DIR/work"
mkdir "$work"
cd "$work" || exit 1

source "$here/tool.sh"

# ---- the CSV, read back by a real CSV parser, for each model shape
while read -r word planet eccentric inclined; do
    run "$word" --tage 900 --csv "werte $word.csv"
    e2e_check_eq "$word: exit code" 0 "$rc"
    e2e_check "$word: CSV agrees with the model" python3 "$here/check_csv.py" "werte $word.csv" "$planet" "$eccentric" "$inclined" 900
done <<'WORDS'
MarsgeozentrischexzNeigung mars 1 1
heliozentrisch venus 0 0
Marsexz mars 1 0
geozentrischNeigung venus 0 1
WORDS
rm -f ./*.csv

# ---- the table: German, one row per stretch
run Marsgeozentrisch --tage 800
e2e_check_eq "table: exit code" 0 "$rc"
e2e_check "table names the opposition" grep -q "Opposition" "$E2E_DIR/out"
e2e_check_eq "table: two stretches for Mars in 800 days" 2 "$(grep -cE '^ *[0-9]+\*? ' "$E2E_DIR/out")"
# Circular orbits: the loop around day 0, as the README shows it.
e2e_check "Mars, circular: first row" grep -qF " 1*     -36,35    97,96°   +0,00°        0,00      36,35    82,04°   +0,00°   72,71  15,93°" "$E2E_DIR/out"
run heliozentrisch
e2e_check "Venus: inferior conjunction" grep -q "unt. Konj." "$E2E_DIR/out"
run --hilfe
e2e_check_eq "--hilfe: exit code" 0 "$rc"
e2e_check "--hilfe explains --groesse" grep -q -- "--groesse BxH" "$E2E_DIR/out"
run --help
e2e_check "--help is the same text" grep -q "^Aufruf: planetenschleifen-export WORT" "$E2E_DIR/out"
run --version
e2e_check_eq "--version: exit code" 0 "$rc"
e2e_check_eq "--version: the version" "planetenschleifen-export $version" "$(cat "$E2E_DIR/out")"

# ---- standard output that cannot be written (a full device) is an error
# with a German reason, not a silent loss; a closed one is no error.
for args in "Marsgeozentrisch" "--hilfe"; do
    rc=0
    "$tool" $args >/dev/full 2>"$E2E_DIR/err" || rc=$?
    e2e_check_eq "[$args] > /dev/full: exit code" 1 "$rc"
    e2e_check_eq "[$args] > /dev/full: message" \
        "planetenschleifen-export: Die Standardausgabe konnte nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät" \
        "$(cat "$E2E_DIR/err")"
done
run Marsgeozentrisch --tage 900 --csv werte.csv
cp werte.csv "$E2E_DIR/werte.csv"
rm werte.csv
for closing in "out" "out+err" "all"; do
    rc=0
    case $closing in
    out) "$tool" Marsgeozentrisch --tage 900 --csv werte.csv >&- || rc=$? ;;
    out+err) "$tool" Marsgeozentrisch --tage 900 --csv werte.csv >&- 2>&- || rc=$? ;;
    all) "$tool" Marsgeozentrisch --tage 900 --csv werte.csv <&- >&- 2>&- || rc=$? ;;
    esac
    e2e_check_eq "$closing closed: exit code" 0 "$rc"
    e2e_check "$closing closed: the CSV as with open streams" cmp -s werte.csv "$E2E_DIR/werte.csv"
    e2e_check_eq "$closing closed: nothing else made" "werte.csv " "$(listing)"
    rm -f werte.csv
done

# ---- the GIF passes gifsicle without a warning and loops
run MarsgeozentrischexzNeigung --tage 120 --gif film.gif --groesse 320x240
e2e_check_eq "gif: exit code" 0 "$rc"
info=$(gifsicle --info film.gif 2>"$E2E_DIR/gifsicle.err")
e2e_check_eq "gifsicle: no warning" "" "$(cat "$E2E_DIR/gifsicle.err")"
e2e_check "gifsicle: loops for ever" grep -q "loop forever" <<<"$info"
e2e_check_eq "gifsicle: one frame per step" "* film.gif 41 images" "$(head -n 1 <<<"$info")"
rm -f film.gif

# ---- bad command lines: exit 2, a German message, no file
while IFS='|' read -r args expected; do
    eval "set -- $args"
    run "$@"
    e2e_check_eq "[$args] exit code" 2 "$rc"
    e2e_check "[$args] says: $expected (got: $err)" grep -qF -- "$expected" <<<"$err"
    e2e_check_eq "[$args] leaves no file" "" "$(listing)"
done <<'BAD'
Mars --farbe rot --gif a.gif|Unbekannte Option „--farbe“
Mars --gif a.gif --groesse 0x0|--groesse (Breite): 0 liegt außerhalb von 100 bis 4096.
Mars --gif a.gif --groesse 100000x600|--groesse (Breite): 100000 liegt außerhalb von 100 bis 4096.
Mars --gif a.gif --groesse 800x100000|--groesse (Höhe): 100000 liegt außerhalb von 100 bis 4096.
Mars --gif a.gif --groesse 800|ist keine Größe; erwartet wird BREITExHÖHE
Mars --gif a.gif --groesse achtxsechs|„acht“ ist keine ganze Zahl
Mars --csv a.csv --tage -5|--tage: „-5“ ist negativ
Mars --csv a.csv --tage=0|--tage: 0 liegt außerhalb von 1 bis 36525.
Mars --csv a.csv --jeder 0|--jeder: 0 liegt außerhalb von 1 bis 1000.
Mars --csv|--csv: Der Wert fehlt.
Mars --csv --gif a.gif|--csv: Der Wert fehlt.
Mars --gif --tage 5|--gif: Der Wert fehlt.
Mars --gif ''|--gif: Der Dateiname ist leer.
--gif a.gif|Das Wort fehlt
Mars Venus --gif a.gif|Nur ein Wort ist erlaubt; „Venus“ ist eines zu viel.
--version=2|--version: Diese Option hat keinen Wert.
Mars --gif a.gif --tasten=nein|--tasten: Diese Option hat keinen Wert.
Mars --gif a.gif --tempo 0|--tempo: 0 liegt außerhalb von 1 bis 36525.
Mars --gif a.gif --tempo 151|--tempo: 151 ist zu schnell; mit --jeder 1 sind höchstens 150 Tage je Sekunde möglich (sonst stünde ein Filmbild kürzer als 0,02 Sekunden). Ein größeres --jeder erlaubt mehr.
Mars --gif a.gif --jeder 219 --tempo 1|--tempo: 1 ist zu langsam; mit --jeder 219 sind mindestens 2 Tage je Sekunde nötig (sonst stünde ein Filmbild länger als 655 Sekunden).
BAD

# ---- files that cannot be written: exit 1, the file and the reason named
# The messages quote names with German quotation marks, on purpose.
# shellcheck disable=SC1111
run Mars --gif "$work/fehlt/film.gif"
e2e_check_eq "missing folder: exit code" 1 "$rc"
# shellcheck disable=SC1111
e2e_check_eq "missing folder: message" \
    "planetenschleifen-export: Die Datei „$work/fehlt/film.gif“ konnte nicht geschrieben werden: Das Verzeichnis „$work/fehlt“ gibt es nicht" "$err"
run Mars --csv "$work/fehlt/werte.csv"
e2e_check_eq "missing folder, CSV: exit code" 1 "$rc"
# shellcheck disable=SC1111
e2e_check "missing folder, CSV: names the file" grep -qF "„$work/fehlt/werte.csv“" <<<"$err"
e2e_check_eq "missing folder: nothing made" "" "$(listing)"

# Each failure in German, the name exactly as given: a character outside
# Windows-1252 stays itself, a control character is shown, not sent.
# fails_with TARGET AS_SHOWN REASON
fails_with() {
    run Mars --csv "$1"
    e2e_check_eq "[$2] exit code" 1 "$rc"
    e2e_check_eq "[$2] message" "planetenschleifen-export: Die Datei „$2“ konnte nicht geschrieben werden: $3" "$err"
}
mkdir ordner
touch ordner/inhalt
fails_with "$work/fehlt/Ωmega.csv" "$work/fehlt/Ωmega.csv" "Das Verzeichnis „$work/fehlt“ gibt es nicht"
fails_with $'fehlt/\e[31mrot.csv' 'fehlt/\x1B[31mrot.csv' "Das Verzeichnis „fehlt“ gibt es nicht"
# A folder is no file, whichever way it is named.
fails_with ordner/ ordner/ "Ist ein Verzeichnis"
fails_with ordner ordner "Ist ein Verzeichnis"
fails_with . . "Ist ein Verzeichnis"
# The file is there; it is the folder that takes no other.
if [ "$(id -u)" = 0 ]; then
    fails_with /proc/version /proc/version "In diesem Verzeichnis lassen sich keine Dateien anlegen"
else
    fails_with /proc/version /proc/version "Zugriff verweigert"
fi
e2e_check_eq "failures: nothing made" "ordner " "$(listing)"
e2e_check_eq "failures: the folder as it was" "inhalt" "$(ls ordner)"
rm -r ordner
# A file with another mounted over it, in a mount namespace of the tool's own.
echo "alte Werte" >belegt.csv
echo "darüber" >"$E2E_DIR/darueber"
if unshare -m --propagation private true 2>/dev/null; then
    rc=0
    unshare -m --propagation private sh -c 'mount --bind "$1" belegt.csv && shift && exec "$@"' \
        sh "$E2E_DIR/darueber" "$tool" Mars --csv belegt.csv >/dev/null 2>"$E2E_DIR/err" || rc=$?
    e2e_check_eq "[mounted over] exit code" 1 "$rc"
    e2e_check_eq "[mounted over] message" \
        "planetenschleifen-export: Die Datei „belegt.csv“ konnte nicht geschrieben werden: Wird gerade benutzt (zum Beispiel als eingehängtes Laufwerk)" \
        "$(cat "$E2E_DIR/err")"
    e2e_check_eq "[mounted over] the file under it as it was" "alte Werte" "$(cat belegt.csv)"
else
    e2e_log "SKIP the file mounted over: no mount namespace here"
fi
e2e_check_eq "mounted over: nothing else made" "belegt.csv " "$(listing)"
rm belegt.csv
# Control characters of the word are shown in the table's title and in a
# message, never sent to the terminal as they are.
run $'Mars\e[2J' --tage 10
e2e_check "word with ESC: the title shows it" grep -qF 'Wort „Mars\x1B[2J“' "$E2E_DIR/out"
e2e_check "word with ESC: no ESC printed" bash -c "! grep -q \$'\\e' '$E2E_DIR/out'"
run Mars $'\e]0;Titel\a'
e2e_check_eq "second word with controls: exit code" 2 "$rc"
e2e_check_eq "second word with controls: message" \
    'planetenschleifen-export: Nur ein Wort ist erlaubt; „\x1B]0;Titel\x07“ ist eines zu viel.' "$err"

# A file-size limit: the write fails with EFBIG instead of ending the tool.
echo "altes Bild" >film.gif
rc=0
(ulimit -f 8 && exec "$tool" MarsgeozentrischexzNeigung --gif film.gif --groesse 640x480) >/dev/null 2>"$E2E_DIR/err" || rc=$?
e2e_check_eq "size limit: exit code" 1 "$rc"
# shellcheck disable=SC1111
e2e_check "size limit: reason" grep -qF "film.gif“ konnte nicht geschrieben werden: Datei zu groß" "$E2E_DIR/err"
e2e_check_eq "size limit: the earlier file is kept" "altes Bild" "$(cat film.gif)"
e2e_check_eq "size limit: no temporary file" "film.gif " "$(listing)"
rm -f film.gif

# An end signal while the film is written: the tool stops at the next frame
# and leaves neither the film nor its temporary file.
for signal in TERM INT HUP QUIT; do
    "$tool" heliozentrischexzNeigung --tage 3000 --groesse 800x600 --gif lang.gif >/dev/null 2>"$E2E_DIR/err" &
    pid=$!
    for _ in $(seq 300); do
        [ -n "$(find . -maxdepth 1 -name '.gif-*')" ] && break
        sleep 0.1
    done
    e2e_check "SIG$signal: the film is being written" test -n "$(find . -maxdepth 1 -name '.gif-*')"
    kill -"$signal" "$pid"
    rc=0
    wait "$pid" || rc=$?
    e2e_check_eq "SIG$signal: exit code" 1 "$rc"
    # shellcheck disable=SC1111
    e2e_check_eq "SIG$signal: message" "planetenschleifen-export: Abgebrochen: Die Datei „lang.gif“ wurde nicht geschrieben." "$(cat "$E2E_DIR/err")"
    e2e_check_eq "SIG$signal: nothing left" "" "$(listing)"
done

# A full file system, in a tmpfs of a mount namespace of the tool's own.
full="$E2E_DIR/full"
mkdir "$full"
if e2e_tmpfs_works "$full" size=64k; then
    # Writes an earlier file, fills what is left, runs the tool, and prints
    # its exit code, the earlier file and the folder's listing; its messages
    # go to $errors, outside the full file system.
    export errors="$E2E_DIR/full.err"
    in_full_fs() {
        # shellcheck disable=SC2016  # the script is for the inner sh
        unshare -m --propagation private sh -c '
            mount -t tmpfs -o size=64k tmpfs "$1" && cd "$1" || exit 99
            name=$2
            shift 2
            echo "alte Datei" >"$name"
            dd if=/dev/zero of=filler bs=4096 2>/dev/null
            rc=0; "$@" >/dev/null 2>"$errors" || rc=$?
            echo "$rc|$(cat "$name")|$(ls -A | sort | tr "\n" " ")"' sh "$full" "$@"
    }
    while read -r name option; do
        IFS='|' read -r rc kept files < <(in_full_fs "$name" "$tool" MarsgeozentrischexzNeigung "$option" "$name")
        message=$(cat "$errors")
        e2e_check_eq "full disk, $option: exit code" 1 "$rc"
        e2e_check_eq "full disk, $option: earlier file kept" "alte Datei" "$kept"
        e2e_check_eq "full disk, $option: no partial file" "$(printf '%s\n' "$name" filler | sort | tr '\n' ' ')" "$files"
        e2e_check "full disk, $option: reason ($message)" grep -qF "Kein Speicherplatz mehr auf dem Gerät" <<<"$message"
    done <<'FILES'
film.gif --gif
werte.csv --csv
FILES
else
    e2e_log "SKIP full file system: no mount namespace here"
fi

e2e_finish
