#!/bin/sh
# scripts/setup for a user who may not install: with packages missing and
# no sudo, or a sudo that refuses, it names the missing packages and the one
# command for the administrator in German, and fails; with everything
# there it prints nothing and succeeds. As root it keeps apt's chatter to
# itself, and shows it when apt fails. dpkg-query, id, sudo and apt-get are
# stand-ins on PATH, so nothing is installed whoever runs this.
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
for tool in sh sort tr sed cat env mktemp rm; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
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
# apt-get as FAKE_APT says: chatty success, failure, or (unset) a call
# that must not happen at all.
cat >"$bin/apt-get" <<'EOF'
#!/bin/sh
case ${FAKE_APT:-} in
ok) echo "debconf: delaying package configuration" >&2; echo "Selecting previously unselected package"; exit 0 ;;
fail) echo "E: Unable to locate package qt6-qpa-plugins" >&2; exit 100 ;;
esac
echo "apt-get was called" >&2
exit 99
EOF
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"

# Runs the set-up for JOB with the given packages installed; status in $status.
run_setup() {
    status=0
    INSTALLED=$2 PATH=$bin "$bin/sh" "$setup" "$1" >"$work/out" 2>"$work/err" || status=$?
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
all="cmake g++ make qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation"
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
    run_setup run "cmake g++ make qt6-base-dev libgl-dev"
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
    FAKE_UID=0 FAKE_APT=$apt run_setup run "cmake g++ make qt6-base-dev libgl-dev fonts-liberation"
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

[ $fail -eq 0 ] && echo "setup advice: all cases passed"
exit $fail
