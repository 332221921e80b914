#!/bin/bash
# The real sky from the command line: the table with the published dates,
# the CSV read back, the chart parsed as XML and its GIF checked by
# gifsicle, and bad input: German message, exit code 2, no file.
#
# Usage: sky_cli_test.sh path/to/planetenschleifen-export
source "$(dirname "$0")/../system/e2e/lib.sh"

tool=$(readlink -f "${1:?usage: sky_cli_test.sh path/to/planetenschleifen-export}")
here=$(cd "$(dirname "$0")" && pwd)
work="$E2E_DIR/work"
mkdir "$work"
cd "$work" || exit 1

source "$here/tool.sh"

# ---- the table: the next two loops of Mars from June 2026, as published
run --himmel Mars --von 01.06.2026 --csv mars.csv --karte mars.svg
e2e_check_eq "Mars: exit code" 0 "$rc"
e2e_check "Mars: heading" grep -qF "Der echte Himmel: Mars, die nächsten 2 Schleifen ab dem 01.06.2026" "$E2E_DIR/out"
e2e_check "Mars: times in UT" grep -qF "Zeiten in UT" "$E2E_DIR/out"
row=$(grep -E '^ +1 ' "$E2E_DIR/out")
for part in "10.01.2027 13 Uhr" "19.02.2027" "01.04.2027 14 Uhr" "Regulus (α Leo)"; do
    e2e_check "Mars 2027 row has $part" grep -qF "$part" <<<"$row"
done
e2e_check_eq "Mars: two loops" 2 "$(grep -cE '^ +[0-9]+ ' "$E2E_DIR/out")"
e2e_check "Mars: CSV" python3 "$here/check_sky_files.py" csv mars.csv 01.06.2026 06.05.2029 10.01.2027-01.04.2027,14.02.2029-05.05.2029
e2e_check "Mars: chart is XML with stars and path" python3 "$here/check_sky_files.py" svg mars.svg
e2e_check "Mars: chart opens in rsvg-convert" rsvg-convert -o "$E2E_DIR/mars.png" mars.svg

# ---- Venus over a span: both loops of 2025 and 2026, the worksheet as GIF
run --himmel venus --von 01.01.2025 --bis 31.12.2026 --karte blatt.gif --arbeitsblatt
e2e_check_eq "Venus: exit code" 0 "$rc"
for part in "02.03.2025 1 Uhr" "13.04.2025 1 Uhr" "03.10.2026 7 Uhr" "14.11.2026 0 Uhr" "unt. Konj."; do
    e2e_check "Venus table has $part" grep -qF "$part" "$E2E_DIR/out"
done
info=$(gifsicle --info blatt.gif 2>"$E2E_DIR/gifsicle.err")
e2e_check_eq "worksheet GIF: gifsicle has no warning" "" "$(cat "$E2E_DIR/gifsicle.err")"
e2e_check "worksheet GIF: one picture" grep -q "1 image" <<<"$info"
run --himmel Venus --von 01.01.2025 --karte blatt.svg --arbeitsblatt
e2e_check "worksheet SVG: no path" python3 "$here/check_sky_files.py" svg blatt.svg --worksheet

# ---- a span without a loop: the table says so
run --himmel Mars --von 01.06.2025 --bis 01.06.2026
e2e_check_eq "no loop: exit code" 0 "$rc"
e2e_check "no loop: said" grep -qF "Im Zeitraum läuft Mars nicht rückläufig." "$E2E_DIR/out"

# ---- the demonstration's loops as a chart
run MarsgeozentrischexzNeigung --karte modell.svg
e2e_check_eq "model chart: exit code" 0 "$rc"
e2e_check "model chart: labelled with model days" grep -qF "Stillstand Tag 28,6" modell.svg
run MarsgeozentrischexzNeigung --karte modell.gif
e2e_check_eq "model chart GIF: exit code" 0 "$rc"
e2e_check "model chart GIF: gifsicle reads it" gifsicle --info modell.gif

run --hilfe
e2e_check "--hilfe explains --himmel" grep -qF -- "--himmel Mars|Venus" "$E2E_DIR/out"
e2e_check "--hilfe explains --arbeitsblatt" grep -qF -- "--arbeitsblatt" "$E2E_DIR/out"
rm -f ./*

# ---- bad input: a German message, exit code 2, no file, for each line
while IFS='|' read -r message args; do
    # shellcheck disable=SC2086  # the arguments are words
    run $args
    e2e_check_eq "$args: exit code" 2 "$rc"
    e2e_check "$args: message ($err)" grep -qF -- "$message" <<<"$err"
    e2e_check_eq "$args: no file" "" "$(listing)"
done <<'LINES'
„Jupiter“ kennt das Programm nicht; möglich sind Mars und Venus.|--himmel Jupiter --csv a.csv
--von: 31.12.1899 liegt außerhalb von 01.01.1900 bis 31.12.2100.|--himmel Mars --von 31.12.1899 --csv a.csv
--bis: 01.01.2101 liegt außerhalb|--himmel Mars --bis 01.01.2101 --karte a.svg
--von: „31.02.2027“ gibt es nicht; der Februar 2027 hat 28 Tage.|--himmel Mars --von 31.02.2027 --csv a.csv
--von: „10.13.2027“ gibt es nicht; das Jahr hat 12 Monate.|--himmel Mars --von 10.13.2027
--von: „2027-01-10“ ist kein Datum; erwartet wird TT.MM.JJJJ|--himmel Venus --von 2027-01-10 --csv a.csv
--bis: 01.01.2026 liegt vor dem Anfang 01.06.2026.|--himmel Mars --von 01.06.2026 --bis 01.01.2026 --csv a.csv
ist länger als 200 Jahre.|--himmel Mars --von 01.01.1900 --bis 31.12.2100 --csv a.csv
Zu --himmel gehört kein Wort der Vorführung; „Marsgeoz“ ist zu viel.|Marsgeoz --himmel Mars --csv a.csv
--gif gilt für ein Wort der Vorführung, nicht mit --himmel.|--himmel Mars --gif a.gif
--von gilt nur mit --himmel.|Marsgeoz --von 01.01.2027 --csv a.csv
--karte: „a.png“ endet weder auf .svg noch auf .gif.|--himmel Mars --karte a.png
--arbeitsblatt gilt nur mit --karte.|--himmel Mars --arbeitsblatt --csv a.csv
--arbeitsblatt gilt nur mit --himmel|Marsgeoz --karte a.svg --arbeitsblatt
--karte: Im Zeitraum liegt keine Schleife|--himmel Mars --von 01.06.2025 --bis 01.06.2026 --karte a.svg --csv a.csv
LINES

e2e_finish
