#!/bin/bash
# Snapshots ("s") against a full file system, and many snapshots in one run.
#
# Phase A, a run preset by "Marsgeozentrisch" in a small tmpfs of its own:
# the file system gets full in several ways (room for a part of the file,
# no room at all, no inode left) and the program gets a file-size limit.
# Each time an earlier file holds the next name, so the snapshot goes to
# the name after it. The message box must name that file and the reason,
# the program runs on after Return, neither a partial nor a temporary file
# is left, the earlier file keeps every byte, and once the fault is gone
# the snapshot is written under that name.
#
# Phase B, a single-step run ("MarsBerechnung") in a plain folder: 218
# presses of "s", past the character 255. The names run through "0" ... "ÿ"
# (bytes 48 to 255, those from 128 on as Windows-1252 characters in UTF-8)
# without DEL and the five bytes Windows-1252 leaves undefined, skip the
# control characters 0 to 31, go on with " " to "." and skip "/": 217
# names. The 218th press finds every name taken: its message box says so,
# and no file is replaced. Every file decodes to the screen size, no name
# is cut short, and nothing lands outside the folder (a folder named like
# the program stands ready for a name with "/").
#
# The tests run as root, so the tmpfs lives in a mount namespace of the
# program's own; where mounting is not allowed, phase A is left out and the
# script ends with 77 once phase B has passed.
#
# Usage: snapshot_faults_test.sh path/to/planetenschleifen
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: snapshot_faults_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")
start=$(date +%s)

W=1024
H=768
messages="$E2E_DIR/messages"
export E2E_MESSAGE_LOG=$messages
# The spy library is preloaded before the sanitizer runtime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
spy=$(e2e_message_spy) || e2e_fail "cannot build the message spy: $(tail -n 5 "$E2E_DIR/message-spy.log")"

gif_size() {
    identify -regard-warnings -format '%m %wx%h' "$1" 2>&1
}

e2e_start_xvfb ${W}x$H

# ===================== phase A: a full file system =====================

snap="$E2E_DIR/snap"
mkdir "$snap"
probe="$E2E_DIR/probe"
mkdir "$probe"
if e2e_tmpfs_works "$probe" size=64k,nr_inodes=8; then
    full_fs=yes
else
    full_fs=no
    e2e_log "SKIP phase A: no mount namespace here"
fi

if [ $full_fs = yes ]; then
    # Half a megabyte holds a few snapshots of about 10 KiB; 64 inodes are
    # soon used up by empty files.
    e2e_start_program_in_tmpfs "$snap" size=512k,nr_inodes=64,mode=0755 env LD_PRELOAD="$spy" "$exe" Marsgeozentrisch
    main_wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
    sleep 2
    e2e_focus "$main_wid"
    pid=$E2E_PROGRAM_PID
    # A second process in the program's mount namespace keeps the tmpfs in
    # sight should the program die; it ends with this script.
    nsenter -t "$pid" -m --wd tail --pid=$$ -f /dev/null &
    holder=$!
    folder="/proc/$holder/cwd"
    for i in $(seq 50); do
        [ "$(stat -f -c %T "$folder" 2>/dev/null)" = tmpfs ] && break
        sleep 0.1
    done
    e2e_check_eq "the program's folder is the tmpfs" tmpfs "$(stat -f -c %T "/proc/$pid/cwd" 2>&1)"
    e2e_check_eq "the folder seen beside the program" "$(stat -L -c %i "/proc/$pid/cwd")" "$(stat -L -c %i "$folder")"

    # The folder's names, or the words given, sorted alike.
    listing() {
        if [ $# -gt 0 ]; then printf '%s\n' "$@"; else ls -A "$folder"; fi | sort | tr '\n' ' ' | sed 's/ $//'
    }
    free_bytes() {
        stat -f -c '%a %S' "$folder" | awk '{ print $1 * $2 }'
    }

    # Presses "s" and waits until the file NAME has bytes other than OLD_SUM's.
    snapshot_written() {
        local name=$1 old=$2 i
        e2e_key s
        for i in $(seq 300); do
            [ -s "$folder/$name" ] && [ "$(md5sum <"$folder/$name")" != "$old" ] && return 0
            sleep 0.1
        done
        return 1
    }

    # Fault set-ups and their undoing; each leaves the folder's listing as
    # the names in $extra.
    fill_space() {
        local leave=$1
        dd if=/dev/zero of="$folder/filler" bs=4096 2>/dev/null
        [ "$leave" -gt 0 ] && truncate -s "-$leave" "$folder/filler"
        extra=filler
    }
    part_fits() { fill_space 4096; }
    nothing_fits() { fill_space 0; }
    free_space() { rm -f "$folder/filler"; }
    no_inode() {
        local i=0
        mkdir "$folder/inodes" || return 1
        while touch "$folder/inodes/$i" 2>/dev/null; do i=$((i + 1)); done
        extra=inodes
    }
    free_inodes() { rm -rf "$folder/inodes"; }
    # ulimit -f on the running program, the soft limit only, so it can be lifted.
    size_limit() { prlimit --pid "$pid" --fsize=2048:unlimited; extra=""; }
    no_size_limit() { prlimit --pid "$pid" --fsize=unlimited:unlimited; }

    # --- the first snapshot, with room to spare
    snapshot_written planetenschleifen0.gif none || e2e_fail "no first snapshot"
    e2e_check_eq "snapshot 0" "GIF ${W}x$H" "$(gif_size "$folder/planetenschleifen0.gif")"
    sum0=$(md5sum <"$folder/planetenschleifen0.gif")
    files="planetenschleifen0.gif"
    number=1  # the first free name's

    # name | set-up | undo | reason the box gives
    cases=(
        "room for a part of the file|part_fits|free_space|Kein Speicherplatz mehr auf dem Gerät"
        "not one byte free|nothing_fits|free_space|Kein Speicherplatz mehr auf dem Gerät"
        "no inode left|no_inode|free_inodes|Kein Speicherplatz mehr auf dem Gerät"
        "file size limit|size_limit|no_size_limit|Datei zu groß"
    )
    for c in "${cases[@]}"; do
        IFS='|' read -r what setup undo reason <<<"$c"
        earlier="planetenschleifen$number.gif"
        name="planetenschleifen$((number + 1)).gif"
        e2e_running || { e2e_check "$what: the program still runs" false; break; }
        # An earlier file of the next name: a copy of the first snapshot.
        cp "$folder/planetenschleifen0.gif" "$folder/$earlier"
        before=$(md5sum <"$folder/$earlier")
        size=$(stat -c %s "$folder/$earlier")
        files="$files $earlier"
        # shellcheck disable=SC2086
        [ "$(listing)" = "$(listing $files)" ] || e2e_log "unexpected files before '$what': $(listing)"
        extra=""
        $setup || e2e_fail "$what: cannot set up the fault"
        e2e_log "$what: $(free_bytes) bytes free, the last snapshot has $size"
        [ "$setup" != part_fits ] || e2e_check "$what: the file is larger than the room left" \
            [ "$size" -gt $(($(free_bytes) + 2048)) ]

        : >"$messages"
        e2e_key s
        box=$(e2e_wait_message_box "$main_wid")
        e2e_check "$what: a message box" [ -n "$box" ]
        if ! e2e_running; then
            wait "$pid"
            e2e_check_eq "$what: the program is still running (exit status)" running "$?"
            E2E_PROGRAM_PID=""
        fi
        # The German quotation marks are the message's own.
        # shellcheck disable=SC1111
        e2e_check_eq "$what: the box's caption and text" \
            "planetenschleifen"$'\t'"Die Datei „$name“ konnte nicht geschrieben werden: $reason" "$(cat "$messages")"
        if [ -n "$box" ]; then
            sleep 1
            e2e_screenshot "$E2E_DIR/box-$number.png"
            e2e_key Return
            e2e_wait_boxes_closed "$main_wid"
            e2e_check_eq "$what: Return closes the box" "" "$(e2e_other_windows "$main_wid")"
            e2e_screenshot "$E2E_DIR/after-box.png"
            e2e_check "$what: the screen moves after the box" e2e_moves "$E2E_DIR/after-box.png" 10
        fi
        # shellcheck disable=SC2086
        e2e_check_eq "$what: no partial or temporary file" "$(listing $files $extra)" "$(listing)"
        e2e_check_eq "$what: the earlier $earlier keeps its bytes" "$before" "$(md5sum <"$folder/$earlier")"
        e2e_running || break
        $undo
        e2e_check "$what: with the fault gone, $name is written" snapshot_written "$name" none
        e2e_check_eq "$what: the earlier $earlier still keeps its bytes" "$before" "$(md5sum <"$folder/$earlier")"
        e2e_check_eq "$what: the new $name" "GIF ${W}x$H" "$(gif_size "$folder/$name")"
        files="$files $name"
        # shellcheck disable=SC2086
        e2e_check_eq "$what: files afterwards" "$(listing $files)" "$(listing)"
        number=$((number + 2))
    done
    if e2e_running; then
        e2e_check_eq "snapshot 0 keeps its bytes to the end" "$sum0" "$(md5sum <"$folder/planetenschleifen0.gif")"
        e2e_key Escape
        e2e_check_exit "phase A: exit code after Esc" 60
    else
        e2e__stop_pid "$E2E_PROGRAM_PID"
        E2E_PROGRAM_PID=""
    fi
    e2e__stop_pid "$holder"
    e2e_no_sanitizer_report "phase A"
    e2e_log "phase A took $(($(date +%s) - start)) s"
fi

# ===================== phase B: every name taken =====================

start2=$(date +%s)
many="$E2E_DIR/many"
mkdir "$many"
# Where a name with "/" in it would go.
mkdir "$many/planetenschleifen"
marker="$E2E_DIR/marker"
touch "$marker"
sleep 1

# The file name for the byte B: Windows-1252 as iconv knows it; the five
# bytes that the code page leaves undefined stand for the characters of
# the same number.
name_for_byte() {
    local b=$1 raw ch
    if [ "$b" -lt 128 ]; then
        printf -v ch "\\x$(printf %02x "$b")"
    else
        printf -v raw "\\x$(printf %02x "$b")"
        ch=$(printf %s "$raw" | iconv -f CP1252 -t UTF-8 2>/dev/null) || printf -v ch "\\xc2\\x$(printf %02x "$b")"
    fi
    printf -v "$2" '%s' "planetenschleifen$ch.gif"
}

# The names of the 217 snapshots, in order: bytes 48..255 and 32..46, but
# for DEL and the five bytes undefined in Windows-1252.
names=()
for b in $(seq 48 255) $(seq 32 46); do
    case $b in 127 | 129 | 141 | 143 | 144 | 157) continue ;; esac
    name_for_byte "$b" n
    names+=("$n")
done
e2e_check_eq "expected names" 217 "${#names[@]}"
e2e_check_eq "the name for byte 128" "planetenschleifen€.gif" "${names[79]}"
e2e_check_eq "the name for byte 255" "planetenschleifenÿ.gif" "${names[201]}"
e2e_check_eq "the name for byte 32" "planetenschleifen .gif" "${names[202]}"

entries() {
    find "$many" -mindepth 1 -maxdepth 1 -printf x | wc -c
}

: >"$messages"
LD_PRELOAD=$spy e2e_start_program -C "$many" "$exe" MarsBerechnung
main_wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
sleep 2
e2e_focus "$main_wid"
# Each key draws one step in single-step mode; seven right arrows take the
# pause after a step down to 1 ms.
e2e_key Right Right Right Right Right Right Right

# Presses "s" COUNT times in batches and waits until the folder has WANT
# entries (the folder in the way counts as one).
press_s() {
    local count=$1 want=$2 i batch
    while [ "$count" -gt 0 ]; do
        batch=$((count < 25 ? count : 25))
        xdotool key --delay 20 --repeat "$batch" --repeat-delay 20 s
        count=$((count - batch))
    done
    for i in $(seq 1200); do
        [ "$(entries)" -ge "$want" ] && return 0
        e2e_running || return 1
        sleep 0.1
    done
    return 1
}

# In batches, so that the program never falls more than a batch behind.
done_s=0
for batch_end in 50 100 150 200 217; do
    press_s $((batch_end - done_s)) $((batch_end + 1)) || break
    done_s=$batch_end
done
e2e_check_eq "snapshots made, the program running" "217 yes" "$done_s $(e2e_running && echo yes || echo no)"
sleep 1
e2e_check_eq "entries in the folder (217 snapshots, the folder in the way)" 218 "$(entries)"

# Every expected name, in full, decoding to the screen; read through
# plain names, since some of them mean something to ImageMagick.
check="$E2E_DIR/check"
mkdir "$check"
missing=0
for i in "${!names[@]}"; do
    if [ -f "$many/${names[$i]}" ]; then
        ln "$many/${names[$i]}" "$check/$(printf %03d "$i").gif"
    else
        missing=$((missing + 1))
        [ "$missing" -le 5 ] && e2e_log "missing: $(printf %q "${names[$i]}")"
    fi
done
e2e_check_eq "expected names missing" 0 "$missing"
bad=$(identify -regard-warnings -format '%m %wx%h\n' "$check"/*.gif 2>&1 | grep -vcx "GIF ${W}x$H")
e2e_check_eq "snapshots that do not decode as GIF ${W}x$H" 0 "$bad"
e2e_check_eq "different snapshots (by content)" 217 "$(md5sum "$check"/*.gif | awk '{ print $1 }' | sort -u | wc -l)"
e2e_check_eq "the folder in the way stays empty" "" "$(ls -A "$many/planetenschleifen")"
e2e_check_eq "no message box on the way" "" "$(cat "$messages")"

# --- the next press finds every name taken: a box says so, nothing is replaced
# The files under their own names, so that a file put in one's place shows.
snapshot_sums() {
    local n
    for n in "${names[@]}"; do md5sum <"$many/$n"; done
}
sums=$(snapshot_sums)
e2e_key s
box=$(e2e_wait_message_box "$main_wid")
e2e_check "every name taken: a message box" [ -n "$box" ]
# The German quotation marks are the message's own.
# shellcheck disable=SC1111
e2e_check_eq "every name taken: the box's caption and text" \
    "planetenschleifen"$'\t'"Kein Name für das Bild ist mehr frei: „planetenschleifen0.gif“ und alle anderen Namen dieser Art sind schon vergeben. Bitte ältere Bilder löschen oder in einen anderen Ordner verschieben." \
    "$(cat "$messages")"
e2e_key Return
e2e_wait_boxes_closed "$main_wid"
e2e_check_eq "every name taken: Return closes the box" "" "$(e2e_other_windows "$main_wid")"
e2e_check_eq "every name taken: entries in the folder" 218 "$(entries)"
e2e_check_eq "every name taken: every snapshot keeps its bytes" "$sums" "$(snapshot_sums)"
e2e_check_eq "no hidden file left" "" "$(find "$many" -maxdepth 1 -name '.gif-*' -printf '%P ')"
e2e_check_eq "the folder in the way is still empty" "" "$(ls -A "$many/planetenschleifen")"
e2e_check_eq "nothing new outside the folder" "" \
    "$(find "$E2E_DIR" -mindepth 1 -newer "$marker" -not -path "$many" -not -path "$many/*" -not -path "$check" \
        -not -path "$check/*" -not -name 'program.*' -not -name messages -not -name 'xvfb.*.log' -printf '%P\n')"

e2e_check "the program runs after 218 presses" e2e_running
e2e_key Escape
e2e_check_exit "phase B: exit code after Esc" 60
e2e_no_sanitizer_report "phase B"
e2e_log "phase B took $(($(date +%s) - start2)) s, all $(($(date +%s) - start)) s"

[ $full_fs = yes ] || [ "$E2E_FAILURES" -ne 0 ] || { e2e_log "SKIP: phase A needs a mount namespace"; exit 77; }
e2e_finish
