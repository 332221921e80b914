#!/bin/bash
# The package installed for real, as a school's administrator would: apt-get
# installs it with its dependencies; a fresh user starts the installed
# program from the home folder under Xvfb, once from a shell and once through
# the menu entry's command from another folder; "s" leaves a GIF of the whole
# screen in the home folder both times, Esc ends the program with status 0;
# then the package is purged and none of its files may be left behind.
#
# Needs root and a system where this package is not installed already;
# otherwise it skips (status 77) and says why.
#
# Usage: deb_install_test.sh build/planetenschleifen_VERSION_ARCH.deb
set -u
deb=$(readlink -f "${1:?usage: deb_install_test.sh path/to/planetenschleifen.deb}")
[ -f "$deb" ] || { echo "deb_install_test: no package $deb (./deb builds it)" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing the package needs root; run this as root to test the installed program" >&2
    exit 77
fi
if [ "$(dpkg-query -W -f='${Status}' planetenschleifen 2>/dev/null)" = "install ok installed" ]; then
    echo "SKIP: planetenschleifen is installed on this system already; this test leaves such a system alone" >&2
    exit 77
fi

source "$(dirname "$0")/../e2e/lib.sh"

package=planetenschleifen
version=$(dpkg-deb -f "$deb" Version)
user=""
installed=no

# Before lib.sh's clean-up: the program, the user and the package go first.
install_cleanup() {
    local status=$?
    e2e__stop_pid "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=""
    [ -z "$user" ] || userdel -r "$user" >/dev/null 2>&1
    if [ "$installed" = yes ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >/dev/null 2>&1
    fi
    (exit "$status")
    e2e_cleanup
}
trap install_cleanup EXIT

apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -qq "$@" >>"$E2E_DIR/apt.log" 2>&1
}

apt_get install "$deb" || { cat "$E2E_DIR/apt.log" >&2; e2e_fail "apt-get install $deb"; }
installed=yes
e2e_log "installed $package $version"

# Every path of the package with its kind, as installed.
dpkg -L "$package" | while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then echo "d $path"; else echo "f $path"; fi
done >"$E2E_DIR/paths"
e2e_check "the package holds /usr/bin/$package" grep -qx "f /usr/bin/$package" "$E2E_DIR/paths"
e2e_check_eq "installed --version" "$package $version" "$(/usr/bin/$package --version)"

desktop=$(grep -m 1 -E '^f /usr/share/applications/.*\.desktop$' "$E2E_DIR/paths" | cut -c3-)
[ -n "$desktop" ] || e2e_fail "the package holds no menu entry"
menu_command=$(sed -n 's/^Exec=//p' "$desktop")
e2e_log "menu entry runs: $menu_command"

user=plsch$$
useradd -m -s /bin/sh "$user" || e2e_fail "useradd $user"
home=$(getent passwd "$user" | cut -d: -f6)
e2e_start_xvfb 1280x1024

# Starts COMMAND... as the fresh user with a login's bare environment, in DIR.
start_as_user() {
    local dir=$1
    shift
    e2e_start_program -C "$dir" /usr/sbin/runuser -u "$user" -- \
        env -i HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/sh PATH=/usr/bin:/bin \
        DISPLAY="$DISPLAY" "$@"
}

# One run: "s" must leave planetenschleifen0.gif, the whole screen, owned by
# the user in the home folder; Esc must end the run (a preset word is given).
snapshot_run() {
    local how=$1 gif=$home/planetenschleifen0.gif wid size=""
    rm -f "$gif"
    wid=$(e2e_wait_window "$package" 60) || e2e_fail "$how: no main window"
    sleep 1
    e2e_focus "$wid"
    e2e_key s
    for _ in $(seq 100); do
        size=$(identify -format '%wx%h' "$gif" 2>/dev/null) && [ -n "$size" ] && break
        sleep 0.2
    done
    e2e_check_eq "$how: snapshot in the home folder" "1280x1024" "$size"
    e2e_check_eq "$how: snapshot is GIF87a" "GIF87a" "$(head -c 6 "$gif" 2>/dev/null)"
    e2e_check_eq "$how: snapshot belongs to the user" "$user" "$(stat -c %U "$gif" 2>/dev/null)"
    e2e_key Escape
    e2e_check_exit "$how: Esc ends the program" 20
}

start_as_user "$home" /usr/bin/$package MarsBerechnung
snapshot_run "from the home folder"

# The menu starts its command in some other folder; the root folder, which
# the user cannot write, shows where the snapshot would otherwise go.
# shellcheck disable=SC2086
start_as_user / $menu_command MarsBerechnung
snapshot_run "through the menu entry's command"

e2e__stop_pid "$E2E_XVFB_PID"
E2E_XVFB_PID=""
userdel -r "$user" >/dev/null 2>&1 || e2e_log "userdel $user failed"
user=""

apt_get purge "$package" || { cat "$E2E_DIR/apt.log" >&2; e2e_fail "apt-get purge $package"; }
installed=no
e2e_check "dpkg knows the package no more" \
    test "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed"

# A file of the package must be gone; a folder may stay only where another
# package owns it too or something else lives in it.
left=0
while read -r kind path; do
    if [ "$kind" = f ]; then
        if [ -e "$path" ] || [ -L "$path" ]; then
            e2e_log "left behind: $path"
            left=$((left + 1))
        fi
    elif [ -d "$path" ] && [ -z "$(ls -A "$path")" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
        e2e_log "left behind: empty folder $path"
        left=$((left + 1))
    fi
done <"$E2E_DIR/paths"
e2e_check_eq "paths of the package left after purge" 0 "$left"

e2e_finish
