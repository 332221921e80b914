#!/bin/bash
# Snapshots ("s") in a run preset by the word "Marsgeozentrisch": a folder
# and a file of yesterday in the way of the next names, which the snapshot
# passes over and leaves as they are; then a folder that is not writable,
# whose failure shows a message box. The program runs on once Return has
# closed it, no file and no temporary file is left behind, the earlier
# snapshots keep every byte, and the numbering goes on from where it was,
# since a failed snapshot does not count.
#
# The tests run as root, whom file modes do not stop. So the program gets
# a folder of its own that can be made read-only under its feet: either a
# tmpfs in a mount namespace of its own, remounted read-only and back, or,
# where mounting is not allowed, a plain folder switched between the modes
# 0777 and 0555 with the program running as user nobody.
# E2E_UNWRITABLE=nobody chooses the second way.
#
# Usage: snapshot_test.sh path/to/planetenschleifen
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: snapshot_test.sh path/to/planetenschleifen}
exe=$(readlink -f "$exe")
snap="$E2E_DIR/snap"
mkdir "$snap"

# --- choose how to take the folder away

# E2E_UNWRITABLE=nobody takes the second way where the first would do.
probe="$E2E_DIR/probe"
mkdir "$probe"
if [ "${E2E_UNWRITABLE:-}" != nobody ] && e2e_tmpfs_works "$probe" size=1m ro; then
    way=mount
elif command -v setpriv >/dev/null && chmod 0711 "$E2E_DIR" && chmod 0555 "$probe" &&
    ! setpriv --reuid=65534 --regid=65534 --clear-groups touch "$probe/r" 2>/dev/null &&
    setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$exe"; then
    way=nobody
else
    way=none
fi
e2e_log "unwritable folder by: $way"
[ "$way" != none ] || {
    e2e_log "SKIP: neither a mount namespace nor running as nobody works here"
    exit 77
}

e2e_start_xvfb 1024x768
start=$(date +%s)
case $way in
mount)
    e2e_start_program_in_tmpfs "$snap" size=64m,mode=0755 "$exe" Marsgeozentrisch
    ;;
nobody)
    chmod 0777 "$snap"
    mkdir -m 0700 "$E2E_DIR/runtime-nobody"
    chown 65534:65534 "$E2E_DIR/runtime-nobody"
    XDG_RUNTIME_DIR="$E2E_DIR/runtime-nobody" e2e_start_program -C "$snap" \
        /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups "$exe" Marsgeozentrisch
    ;;
esac
wid=$(e2e_wait_window planetenschleifen 60) || e2e_fail "no main window"
sleep 2
e2e_focus "$wid"
# The folder as the program sees it.
folder="/proc/$E2E_PROGRAM_PID/cwd"
e2e_check_eq "the program's folder" "$(readlink -f "$snap")" "$(readlink "$folder")"

unwritable() {
    case $way in
    mount) nsenter -t "$E2E_PROGRAM_PID" -m mount -o remount,ro "$snap" ;;
    nobody) chmod 0555 "$snap" ;;
    esac
}

writable() {
    case $way in
    mount) nsenter -t "$E2E_PROGRAM_PID" -m mount -o remount,rw "$snap" ;;
    nobody) chmod 0777 "$snap" ;;
    esac
}

listing() {
    ls -A "$folder" | tr '\n' ' ' | sed 's/ $//'
}

# Presses "s" and waits for the file NAME.
snapshot_ok() {
    local name=$1 i
    e2e_key s
    for i in $(seq 300); do
        [ -s "$folder/$name" ] && return 0
        sleep 0.1
    done
    return 1
}

# Presses "s", waits for the message box, looks at it, closes it with
# Return and checks that the program runs on. WHAT names the failure.
snapshot_fails() {
    local what=$1 i box shot
    e2e_key s
    box=$(e2e_wait_message_box "$wid")
    e2e_check "$what: a message box named planetenschleifen" [ -n "$box" ]
    [ -n "$box" ] || return
    read -r bx by bw bh <<<"$(e2e_window_geometry "$box")"
    e2e_check "$what: the box ($bw x $bh) smaller than the screen" [ "$bw" -lt 1024 -a "$bh" -lt 400 ]
    sleep 1
    shot="$E2E_DIR/box-${what// /-}.png"
    e2e_screenshot "$shot"
    ink=$(convert "$shot" -crop "${bw}x${bh}+$bx+$by" +repage -threshold 50% -negate \
        -format '%[fx:int(mean * w * h + 0.5)]' info:)
    e2e_check "$what: text in the box ($ink dark pixels)" [ "$ink" -ge 200 ]
    for i in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] && break
        sleep 0.1
    done
    e2e_check_eq "$what: the box has the keyboard" "$box" "$(xdotool getwindowfocus 2>/dev/null)"
    e2e_key Return
    e2e_wait_boxes_closed "$wid"
    e2e_check_eq "$what: Return closes the box" "" "$(e2e_other_windows "$wid")"
    e2e_check "$what: the program runs on" e2e_running
    e2e_screenshot "$E2E_DIR/after-box.png"
    e2e_check "$what: the screen moves after the box" e2e_moves "$E2E_DIR/after-box.png" 10
}

# --- a first snapshot
snapshot_ok planetenschleifen0.gif || e2e_fail "no first snapshot"
e2e_check_eq "first snapshot" "GIF 1024x768" "$(identify -format '%m %wx%h' "$folder/planetenschleifen0.gif")"
sum0=$(md5sum <"$folder/planetenschleifen0.gif")

# --- a folder and yesterday's file in the way of the next names: passed over
mkdir "$folder/planetenschleifen1.gif"
echo "gestern" >"$folder/planetenschleifen2.gif"
e2e_check "the next snapshot passes over what is in the way" snapshot_ok planetenschleifen3.gif
e2e_check_eq "after it: no temporary file" \
    "planetenschleifen0.gif planetenschleifen1.gif planetenschleifen2.gif planetenschleifen3.gif" "$(listing)"
e2e_check "the folder in the way is untouched" [ -d "$folder/planetenschleifen1.gif" ]
e2e_check_eq "yesterday's file keeps its bytes" "gestern" "$(cat "$folder/planetenschleifen2.gif")"
e2e_check_eq "the earlier snapshot keeps its bytes" "$sum0" "$(md5sum <"$folder/planetenschleifen0.gif")"
e2e_check_eq "snapshot 3" "GIF 1024x768" "$(identify -format '%m %wx%h' "$folder/planetenschleifen3.gif" 2>&1)"
sum3=$(md5sum <"$folder/planetenschleifen3.gif")

# --- a folder that cannot be written at all
unwritable || e2e_fail "cannot make the folder unwritable"
snapshot_fails "unwritable folder"
e2e_check_eq "in the unwritable folder no file appears" \
    "planetenschleifen0.gif planetenschleifen1.gif planetenschleifen2.gif planetenschleifen3.gif" "$(listing)"
writable || e2e_fail "cannot make the folder writable again"
# The third snapshot: from the name of number 2 on, the first free one.
e2e_check "writable again: the numbering goes on, at 4" snapshot_ok planetenschleifen4.gif
e2e_check_eq "files at the end" \
    "planetenschleifen0.gif planetenschleifen1.gif planetenschleifen2.gif planetenschleifen3.gif planetenschleifen4.gif" \
    "$(listing)"
e2e_check_eq "snapshot 0 keeps its bytes" "$sum0" "$(md5sum <"$folder/planetenschleifen0.gif")"
e2e_check_eq "snapshot 3 keeps its bytes" "$sum3" "$(md5sum <"$folder/planetenschleifen3.gif")"
e2e_check_eq "snapshot 4" "GIF 1024x768" "$(identify -format '%m %wx%h' "$folder/planetenschleifen4.gif" 2>&1)"

e2e_key Escape
e2e_check_exit "exit code after Esc" 30
e2e_log "ran $(($(date +%s) - start)) s"

e2e_finish
