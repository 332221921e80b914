#!/bin/bash
# Snapshots on a FAT drive, as on a teacher's USB stick that still holds
# the first snapshot of the last lesson: that file stays, and the snapshots
# take the names after it ("1" ... "9"). Then come names that FAT does not
# allow (":", "<", ">", "?"): each snapshot passes over them to the next
# name the drive takes (";", "=", "@"), without a message. No hidden file
# is left, and the program ends normally.
#
# The drive is a FAT image mounted through FUSE (fusefat), which refuses
# such a name with EPERM and has neither hard links nor a rename that
# replaces nothing, so the snapshot takes its name the third way; the
# kernel's own FAT answers EINVAL, which the unit tests play. Without
# fusefat or /dev/fuse the script ends with 77.
#
# Usage: fat_drive_test.sh path/to/planetenschleifen
source "$(dirname "$0")/../../e2e/lib.sh"

exe=${1:?usage: fat_drive_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")

for tool in fusefat mkfs.vfat fusermount; do
    command -v "$tool" >/dev/null || { e2e_log "SKIP: $tool missing (scripts/setup installs it)"; exit 77; }
done
[ -c /dev/fuse ] || { e2e_log "SKIP: no /dev/fuse"; exit 77; }

drive="$E2E_DIR/stick"
image="$E2E_DIR/stick.img"
mkdir "$drive"
truncate -s 16M "$image"
mkfs.vfat -n STICK "$image" >/dev/null || e2e_fail "mkfs.vfat failed"
fusefat -o rw+ "$image" "$drive" >"$E2E_DIR/fusefat.log" 2>&1 || { e2e_log "SKIP: fusefat cannot mount here"; exit 77; }
# The program must be gone before the drive can go, and the drive before the folder.
trap 'status=$?; e2e__stop_pid "$E2E_PROGRAM_PID"; E2E_PROGRAM_PID=""; fusermount -u -z "$drive" 2>/dev/null; (exit $status); e2e_cleanup' EXIT
for i in $(seq 50); do
    [ "$(stat -f -c %T "$drive")" = fuseblk ] || [ "$(stat -f -c %T "$drive")" = fuse ] && break
    sleep 0.1
done
touch "$drive/probe" || e2e_fail "the FAT drive takes no file"
rm "$drive/probe"
if touch "$drive/a:b" 2>/dev/null; then
    e2e_log "SKIP: this FAT drive takes ':' in a name"
    exit 77
fi

messages="$E2E_DIR/messages"
export E2E_MESSAGE_LOG=$messages
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
spy=$(e2e_message_spy) || e2e_fail "cannot build the message spy: $(tail -n 5 "$E2E_DIR/message-spy.log")"

echo "letzte Stunde" >"$drive/planetenschleifen0.gif"
e2e_start_xvfb 1024x768
LD_PRELOAD=$spy e2e_start_program -C "$drive" "$exe" Marsgeozentrisch
main_wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
sleep 2
e2e_focus "$main_wid"

# Presses "s" and waits until the file NAME is a GIF file.
snapshot_written() {
    local i
    e2e_key s
    for i in $(seq 300); do
        [ "$(head -c 6 "$drive/$1" 2>/dev/null)" = GIF87a ] && return 0
        sleep 0.1
    done
    return 1
}

: >"$messages"
for c in 1 2 3 4 5 6 7 8 9 ";" "=" "@"; do
    snapshot_written "planetenschleifen$c.gif" || e2e_fail "snapshot $c not written"
done
sleep 1
e2e_check_eq "the last lesson's file kept" "letzte Stunde" "$(cat "$drive/planetenschleifen0.gif")"
e2e_check_eq "twelve snapshots beside it" 13 "$(find "$drive" -maxdepth 1 -name 'planetenschleifen*.gif' | wc -l)"
e2e_check_eq "the last one a whole screen" "GIF 1024x768" \
    "$(identify -regard-warnings -format '%m %wx%h' gif:- <"$drive/planetenschleifen@.gif" 2>&1)"
e2e_check_eq "no message on the way" "" "$(cat "$messages")"
e2e_check_eq "no box on the way" "" "$(e2e_other_windows "$main_wid")"
e2e_check_eq "no hidden file left" "" "$(find "$drive" -maxdepth 1 -name '.gif-*' -printf '%P ')"

e2e_key Escape
e2e_check_exit "exit code after Esc" 60
e2e_no_sanitizer_report "FAT drive"
e2e_finish
