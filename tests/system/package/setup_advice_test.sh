#!/bin/sh
# scripts/setup for a user who may not install: with packages missing and
# no sudo, or a sudo that refuses, it names the missing packages and the one
# command for the administrator in German, and fails; with everything
# there it prints nothing and succeeds. Before sudo asks for a password, a
# German line says why. apt's chatter goes to a log that is named when apt
# fails; without network the user learns that the package server cannot be
# reached. "scripts/setup list JOB" prints what JOB installs. dpkg-query,
# id, sudo and apt-get are stand-ins on PATH, so nothing is installed
# whoever runs this.
#
# Usage: setup_advice_test.sh path/to/scripts/setup
set -u
setup=$(readlink -f "${1:?usage: setup_advice_test.sh path/to/scripts/setup}")
work=$(mktemp -d "${TMPDIR:-/tmp}/planeten-setup.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail=0

# A PATH with the tools the script needs and the stand-ins, nothing else.
bin=$work/bin
mkdir "$bin"
for tool in sh sort tr sed cat env mktemp rm grep; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
printf '#!/bin/sh\n' >"$bin/true"
cat >"$bin/id" <<'EOF'
#!/bin/sh
echo "${FAKE_UID:-1000}"
EOF
# Only the packages named in $INSTALLED count as installed.
cat >"$bin/dpkg-query" <<'EOF'
#!/bin/sh
for last; do :; done
for p in $INSTALLED; do
    [ "$p" = "$last" ] && { printf 'install ok installed'; exit 0; }
done
exit 1
EOF
# apt-get as FAKE_APT says: chatty success, failure, no network on a
# machine without package lists or with old ones, or (unset) a call that
# must not happen at all. Without network "update" only warns and succeeds,
# as apt-get's does.
cat >"$bin/apt-get" <<'EOF'
#!/bin/sh
case " $* " in *" update "*) step=update ;; *) step=install ;; esac
case ${FAKE_APT:-}.$step in
ok.*) echo "debconf: delaying package configuration" >&2; echo "Selecting previously unselected package"; exit 0 ;;
fail.update) exit 0 ;;
fail.install) echo "E: Unable to locate package qt6-qpa-plugins" >&2; exit 100 ;;
offline-*.update)
    echo "W: Failed to fetch http://mirror.invalid/debian/dists/bookworm/InRelease  Temporary failure resolving 'mirror.invalid'" >&2
    echo "W: Some index files failed to download. They have been ignored, or old ones used instead." >&2
    exit 0 ;;
offline-fresh.install) echo "E: Unable to locate package qt6-qpa-plugins" >&2; exit 100 ;;
offline-cached.install)
    echo "E: Failed to fetch http://mirror.invalid/debian/pool/main/q/qt6-base/qt6-qpa-plugins_6.4.2_amd64.deb  Could not connect to mirror.invalid:80 (192.0.2.1) - connect (101: Network is unreachable)" >&2
    echo "E: Unable to fetch some archives, maybe run apt-get update or try with --fix-missing?" >&2
    exit 100 ;;
esac
echo "apt-get was called" >&2
exit 99
EOF
chmod +x "$bin/true" "$bin/id" "$bin/dpkg-query" "$bin/apt-get"

# Runs the set-up for JOB (and the words after it) with the given packages
# installed; status in $status. Its temporary files go to $work/tmp, emptied
# before each run.
run_setup() {
    job=$1 installed=$2
    shift 2
    status=0
    rm -rf "$work/tmp" "$work/before-prompt"
    mkdir "$work/tmp"
    INSTALLED=$installed TMPDIR=$work/tmp PATH=$bin "$bin/sh" "$setup" "$job" "$@" >"$work/out" 2>"$work/err" ||
        status=$?
}

# A sudo that runs the command it is given. With FAKE_SUDO=password, "-n"
# fails as it does while sudo would still ask, and asking ("-v") keeps what
# the user saw so far in $work/before-prompt; with "nopassword" it never asks.
sudo_granting() {
    printf '#!/bin/sh\nwork=%s\n' "$work" >"$bin/sudo"
    cat >>"$bin/sudo" <<'EOF'
while [ $# -gt 0 ]; do
    case $1 in
    -n) [ "$FAKE_SUDO" = nopassword ] || { echo "sudo: a password is required" >&2; exit 1; } ;;
    -v) [ "$FAKE_SUDO" = nopassword ] || cat "$work/out" "$work/err" >"$work/before-prompt"; exit 0 ;;
    -p) shift ;;
    -*) ;;
    *) break ;;
    esac
    shift
done
[ $# -eq 0 ] || exec "$@"
EOF
    chmod +x "$bin/sudo"
}

# The file in $work/tmp that the last run named on stderr.
named_log() {
    for f in "$work"/tmp/*; do
        [ -f "$f" ] && grep -qF "$f" "$work/err" && echo "$f" && return 0
    done
    return 1
}

expect() {
    if "$@"; then :; else
        echo "FAIL ($case): $*" >&2
        echo "--- stdout" >&2; cat "$work/out" >&2
        echo "--- stderr" >&2; cat "$work/err" >&2
        fail=1
    fi
}

# Everything the run needs is there: silence and success, for both sudo cases.
all="cmake g++ make qt6-base-dev qt6-qpa-plugins libgl-dev libxss-dev fonts-liberation"
case="nothing missing"
run_setup run "$all"
expect test "$status" -eq 0
expect test ! -s "$work/out"
expect test ! -s "$work/err"

# Two packages missing: once without any sudo, once with one that refuses.
for sudo in none refusing; do
    case="two missing, sudo $sudo"
    rm -f "$bin/sudo"
    if [ "$sudo" = refusing ]; then
        printf '#!/bin/sh\necho "Sorry, user may not run sudo." >&2\nexit 1\n' >"$bin/sudo"
        chmod +x "$bin/sudo"
    fi
    run_setup run "cmake g++ make qt6-base-dev libgl-dev libxss-dev"
    expect test "$status" -ne 0
    expect grep -q "Planetenschleifen braucht noch diese Debian-Pakete:" "$work/err"
    expect grep -qx "  fonts-liberation qt6-qpa-plugins" "$work/err"
    expect grep -qx "  apt-get update && apt-get install -y --no-install-recommends fonts-liberation qt6-qpa-plugins" "$work/err"
    expect grep -q "Danach ./run noch einmal aufrufen." "$work/err"
    expect sh -c "! grep -q 'apt-get was called' '$work/err'"
done

# The test job names the test packages too, and its own command.
case="test job"
rm -f "$bin/sudo"
run_setup test "$all"
expect test "$status" -ne 0
expect grep -q "libgtest-dev" "$work/err"
expect sh -c "! grep -q 'qt6-base-dev' '$work/err'"
expect grep -q "Danach ./test noch einmal aufrufen." "$work/err"

# Root with apt succeeding: one German line and the package names, no chatter.
for apt in ok fail; do
    case="root, apt $apt"
    FAKE_UID=0 FAKE_APT=$apt run_setup run "cmake g++ make qt6-base-dev libgl-dev libxss-dev fonts-liberation"
    expect grep -q "Planetenschleifen installiert, was noch fehlt" "$work/out"
    expect sh -c "! grep -q -e debconf -e Selecting '$work/out'"
    if [ $apt = ok ]; then
        expect test "$status" -eq 0
        expect test ! -s "$work/err"
    else
        expect test "$status" -ne 0
        expect grep -q "E: Unable to locate package qt6-qpa-plugins" "$work/err"
        expect grep -q "Von Hand, als root: apt-get update && apt-get install -y --no-install-recommends qt6-qpa-plugins" "$work/err"
    fi
done

# A user whom sudo asks for the password learns why before it asks; one whom
# sudo does not ask hears nothing of a password.
for FAKE_SUDO in password nopassword; do
    export FAKE_SUDO
    case="sudo, $FAKE_SUDO"
    sudo_granting
    FAKE_APT=ok run_setup run "cmake g++ make qt6-base-dev libgl-dev libxss-dev fonts-liberation"
    expect test "$status" -eq 0
    expect grep -q "Planetenschleifen installiert, was noch fehlt" "$work/out"
    if [ $FAKE_SUDO = password ]; then
        expect grep -q -i "installieren.*Passwort" "$work/before-prompt"
    else
        expect sh -c "! grep -q Passwort '$work/out' '$work/err'"
    fi
done
rm -f "$bin/sudo"

# Without network, on a machine with package lists or without: a German line
# that the package server cannot be reached, and apt's own lines in a log
# that the message names, not on the terminal. Another failure shows apt's
# errors and names the log too.
for apt in offline-fresh offline-cached fail; do
    case="root, apt $apt"
    FAKE_UID=0 FAKE_APT=$apt run_setup run "cmake g++ make qt6-base-dev libgl-dev libxss-dev fonts-liberation"
    expect test "$status" -ne 0
    log=$(named_log) || log=/nonexistent
    expect test -f "$log"
    if [ $apt = fail ]; then
        expect grep -q "E: Unable to locate package" "$log"
        expect sh -c "! grep -q 'Paket-Server' '$work/err'"
    else
        expect grep -q "Der Paket-Server ist nicht erreichbar" "$work/err"
        expect grep -q "W: Failed to fetch" "$log"
        expect sh -c "! grep -q -e '^W:' -e '^E:' '$work/err'"
    fi
done

# "list JOB" prints, one a line, the packages that JOB installs on a machine
# that has none of them, npm included: what the README's uninstall command
# hands to apt-mark. Several jobs give all their packages, each once.
both=""
for job in run test deb deb-check web; do
    case="list $job"
    run_setup "$job" ""
    missing=$(sed -n '/^Planetenschleifen braucht noch diese Debian-Pakete:$/{n;s/^  //p;}' "$work/err")
    [ "$job" != test ] && [ "$job" != deb ] || both="$both $missing"
    run_setup list "" "$job"
    expect test "$status" -eq 0
    expect test "$(sort "$work/out" | tr '\n' ' ' | sed 's/ $//')" = "$missing"
    expect test ! -s "$work/err"
done
case="list test deb"
run_setup list "" test deb
expect test "$status" -eq 0
expect test "$(cat "$work/out")" = "$(echo "$both" | tr ' ' '\n' | grep . | sort -u)"
for words in "" "nojob" "run nojob"; do
    case="list '$words'"
    # shellcheck disable=SC2086
    run_setup list "" $words
    expect test "$status" -eq 2
    expect test ! -s "$work/out"
done

[ $fail -eq 0 ] && echo "setup advice: all cases passed"
exit $fail
