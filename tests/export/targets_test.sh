#!/bin/bash
# The export tool's targets that are no ordinary file: devices, a pipe, a
# socket, standard output by "-" and by /dev/stdout, links to each of them
# and to a file, another user's file replaced by root, and two options
# naming one file. A device, a pipe or a socket is written as a stream and
# stays what it was; a file is replaced whole and keeps its owner and mode.
#
# The device nodes are made in a tmpfs of a mount namespace of the test's
# own (the machine's /dev is never touched); without one (not root) the
# script ends with 77.
#
# Usage: targets_test.sh path/to/planetenschleifen-export
if [ -z "${TARGETS_IN_NAMESPACE:-}" ]; then
    unshare -m --propagation private true 2>/dev/null || { echo "SKIP: no mount namespace here" >&2; exit 77; }
    TARGETS_IN_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/../system/e2e/lib.sh"

tool=$(readlink -f "${1:?usage: targets_test.sh path/to/planetenschleifen-export}")
work="$E2E_DIR/work"
dev="$E2E_DIR/dev"
mkdir "$work" "$dev"
cd "$work" || exit 1
mount -t tmpfs -o mode=0755 tmpfs "$dev" || e2e_fail "cannot mount a tmpfs in the namespace"
mknod "$dev/null" c 1 3
mknod "$dev/full" c 1 7
# A drive that is not there: were it written to, the kernel would refuse.
mknod "$dev/laufwerk" b 7 250
ln -s /proc/self/fd/1 "$dev/stdout"
ln -s null "$dev/nichts"
mkfifo "$dev/rohr"

# What a node is, with its device numbers: "character special file 1:3".
kind() { stat -c '%F %t:%T' "$1"; }

args=(Marsgeozentrisch --tage 60)
"$tool" "${args[@]}" --csv werte.csv >/dev/null || e2e_fail "no CSV to compare with"
"$tool" "${args[@]}" --gif film.gif --groesse 200x150 >/dev/null || e2e_fail "no GIF to compare with"
mv werte.csv film.gif "$E2E_DIR/"
csv="$E2E_DIR/werte.csv"
gif="$E2E_DIR/film.gif"

# Runs the tool; $rc its exit code, $err its standard error, its standard output in $out.
out="$E2E_DIR/out"
run() {
    rc=0
    "$tool" "${args[@]}" "$@" >"$out" 2>"$E2E_DIR/err" || rc=$?
    err=$(cat "$E2E_DIR/err")
}

# ---- devices: written as a stream, never replaced
for node in null nichts; do
    run --csv "$dev/$node"
    e2e_check_eq "$node: exit code" 0 "$rc"
    e2e_check_eq "$node: still the device" "character special file 1:3" "$(kind "$dev/null")"
done
e2e_check_eq "the link to the device: still a link" "null" "$(readlink "$dev/nichts")"
run --csv "$dev/full"
e2e_check_eq "full device: exit code" 1 "$rc"
# shellcheck disable=SC1111
e2e_check_eq "full device: message" \
    "planetenschleifen-export: Die Datei „$dev/full“ konnte nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät" "$err"
e2e_check_eq "full device: still the device" "character special file 1:7" "$(kind "$dev/full")"
run --gif "$dev/laufwerk"
e2e_check_eq "a drive: exit code" 1 "$rc"
# shellcheck disable=SC1111
e2e_check_eq "a drive: message" \
    "planetenschleifen-export: Die Datei „$dev/laufwerk“ konnte nicht geschrieben werden: Ist ein ganzes Laufwerk; darauf wird keine Datei geschrieben" "$err"
e2e_check_eq "a drive: still the node" "block special file 7:fa" "$(kind "$dev/laufwerk")"
e2e_check_eq "devices: nothing beside them" "full laufwerk nichts null rohr stdout" "$(ls "$dev" | tr '\n' ' ' | sed 's/ $//')"

# ---- standard output: "-" and /dev/stdout, to a file and to a pipe; the
# table stays out of it
run --csv -
e2e_check "--csv -: the CSV alone on standard output" cmp -s "$out" "$csv"
run --gif - --groesse 200x150
e2e_check "--gif -: the film alone on standard output" cmp -s "$out" "$gif"
run --csv "$dev/stdout"
e2e_check "/dev/stdout to a file: the CSV alone" cmp -s "$out" "$csv"
e2e_check_eq "/dev/stdout: still the link" "/proc/self/fd/1" "$(readlink "$dev/stdout")"
echo "davor" >"$out"
rc=0
"$tool" "${args[@]}" --csv "$dev/stdout" >>"$out" || rc=$?
e2e_check "/dev/stdout appended to a file (>>): kept what was there" \
    cmp -s "$out" <(echo davor; cat "$csv")
rc=0
"$tool" "${args[@]}" --csv "$dev/stdout" | cat >"$E2E_DIR/piped" || rc=$?
e2e_check_eq "/dev/stdout to a pipe: exit code" 0 "$rc"
e2e_check "/dev/stdout to a pipe: the CSV alone" cmp -s "$E2E_DIR/piped" "$csv"
rc=0
"$tool" "${args[@]}" --csv - >/dev/full 2>"$E2E_DIR/err" || rc=$?
e2e_check_eq "--csv - to a full device: exit code" 1 "$rc"
e2e_check_eq "--csv - to a full device: message" \
    "planetenschleifen-export: Die Standardausgabe konnte nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät" \
    "$(cat "$E2E_DIR/err")"

# A descriptor the shell opened for a user who could not open the file
# himself: written through the descriptor all the same.
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
if command -v setpriv >/dev/null && as_nobody test -x "$tool"; then
    echo "davor" >"$E2E_DIR/root.txt"
    rc=0
    (cd / && as_nobody "$tool" "${args[@]}" --csv /proc/self/fd/1) >>"$E2E_DIR/root.txt" || rc=$?
    e2e_check_eq "another user's descriptor 1: exit code" 0 "$rc"
    e2e_check "another user's descriptor 1: appended to the file" cmp -s "$E2E_DIR/root.txt" <(echo davor; cat "$csv")
    rc=0
    (cd / && as_nobody "$tool" "${args[@]}" --csv /proc/self/fd/3) 3>"$E2E_DIR/drei.txt" >/dev/null || rc=$?
    e2e_check_eq "another user's descriptor 3: exit code" 0 "$rc"
    e2e_check "another user's descriptor 3: the CSV" cmp -s "$E2E_DIR/drei.txt" "$csv"
else
    e2e_log "SKIP the descriptors of another user: setpriv or the tool's folder not usable by nobody"
fi

# ---- a pipe: its reader, even one that comes late, gets the whole CSV
"$tool" "${args[@]}" --csv "$dev/rohr" >/dev/null 2>"$E2E_DIR/err" &
writer=$!
sleep 0.5
e2e_check "pipe: the tool waits for a reader" kill -0 "$writer"
timeout 20 cat "$dev/rohr" >"$E2E_DIR/gelesen"
rc=0
wait "$writer" || rc=$?
e2e_check_eq "pipe: exit code" 0 "$rc"
e2e_check "pipe: the reader got the CSV" cmp -s "$E2E_DIR/gelesen" "$csv"
e2e_check_eq "pipe: still a pipe" "fifo" "$(stat -c %F "$dev/rohr")"
# No reader at all: an end signal ends the wait.
"$tool" "${args[@]}" --gif "$dev/rohr" >/dev/null 2>"$E2E_DIR/err" &
writer=$!
sleep 0.5
kill -TERM "$writer"
rc=0
wait "$writer" || rc=$?
e2e_check_eq "pipe without a reader, SIGTERM: exit code" 1 "$rc"
# shellcheck disable=SC1111
e2e_check_eq "pipe without a reader, SIGTERM: message" \
    "planetenschleifen-export: Die Datei „$dev/rohr“ konnte nicht geschrieben werden: Durch ein Signal abgebrochen" "$(cat "$E2E_DIR/err")"
e2e_check_eq "pipe without a reader: still a pipe" "fifo" "$(stat -c %F "$dev/rohr")"

# ---- a socket: the listener gets the CSV
python3 - "$dev/dose" "$E2E_DIR/empfangen" <<'PY' &
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(1)
s.settimeout(20)  # a tool that never connects must not hold the test
c, _ = s.accept()
c.settimeout(20)
with open(sys.argv[2], "wb") as f:
    while True:
        b = c.recv(65536)
        if not b:
            break
        f.write(b)
PY
listener=$!
for _ in $(seq 50); do [ -S "$dev/dose" ] && break; sleep 0.1; done
run --csv "$dev/dose"
wait "$listener"
e2e_check_eq "socket: exit code" 0 "$rc"
e2e_check "socket: the listener got the CSV" cmp -s "$E2E_DIR/empfangen" "$csv"
e2e_check_eq "socket: still a socket" "socket" "$(stat -c %F "$dev/dose")"

# ---- a link to a file: the file is replaced, the link stays
mkdir echt
echo "alt" >echt/werte.csv
ln -s echt/werte.csv verweis.csv
run --csv verweis.csv
e2e_check_eq "link to a file: exit code" 0 "$rc"
e2e_check_eq "link to a file: still the link" "echt/werte.csv" "$(readlink verweis.csv)"
e2e_check "link to a file: the file has the CSV" cmp -s echt/werte.csv "$csv"
e2e_check_eq "link to a file: no temporary file left" "werte.csv" "$(ls -A echt)"
rm -r echt verweis.csv

# ---- root replacing another user's file keeps owner and mode
echo "alt" >fremd.csv
chown 4242:4343 fremd.csv
chmod 0640 fremd.csv
run --csv fremd.csv
e2e_check_eq "another user's file: exit code" 0 "$rc"
e2e_check_eq "another user's file: owner, group, mode" "4242:4343 640" "$(stat -c '%u:%g %a' fremd.csv)"
e2e_check "another user's file: the CSV" cmp -s fremd.csv "$csv"
rm fremd.csv

# ---- two options, one file: refused before anything is written
while IFS='|' read -r first second; do
    eval "first=$first second=$second"
    rc=0
    "$tool" "${args[@]}" --csv "$first" --gif "$second" 2>"$E2E_DIR/err" | cat >"$E2E_DIR/piped" || rc=$?
    rc=${PIPESTATUS[0]}
    e2e_check_eq "[--csv $first --gif $second] exit code" 2 "$rc"
    # shellcheck disable=SC1111
    e2e_check_eq "[--csv $first --gif $second] message" \
        "planetenschleifen-export: --csv und --gif nennen dieselbe Datei („$first“); jede braucht eine eigene." "$(cat "$E2E_DIR/err")"
    e2e_check_eq "[--csv $first --gif $second] nothing written" "" "$(ls -A; cat "$E2E_DIR/piped")"
    rm -f ./*
done <<'SAME'
a.dat|a.dat
./a.dat|a.dat
-|-
-|"$dev/stdout"
SAME

umount "$dev"
e2e_finish
