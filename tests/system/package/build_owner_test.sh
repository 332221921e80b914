#!/bin/sh
# A build folder that "sudo ./run" left to root: a plain user's ./run must
# say in German what happened and the one command that mends it, instead of
# failing on a log it cannot write and pointing at root's old one. Cases:
# the whole folder root's (sudo ./run on a fresh clone), a few files in the
# user's folder root's (sudo ./run after a build of the user's), and nothing
# root's (no such message). cmake is a silent stand-in on PATH, so nothing is
# built; the user is "nobody", through setpriv.
#
# Needs root and setpriv; otherwise it skips (status 77).
#
# Usage: build_owner_test.sh path/to/scripts/build
set -u
build_script=$(readlink -f "${1:?usage: build_owner_test.sh path/to/scripts/build}")
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "SKIP: build_owner_test needs root and setpriv, to leave files to root and run as another user" >&2
    exit 77
fi
user=nobody
uid=$(id -u "$user") || { echo "SKIP: no user $user" >&2; exit 77; }
gid=$(id -g "$user")

work=$(mktemp -d "${TMPDIR:-/tmp}/planeten-owner.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail=0
if ! setpriv --reuid="$uid" --regid="$gid" --clear-groups sh -c "test -x '$work' && test -r '$build_script'"; then
    echo "SKIP: $user cannot reach $work or $build_script" >&2
    exit 77
fi

# A cmake that does what it is asked without a word.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
chmod 755 "$work/bin/cmake"

# A build folder as a configured build leaves it: root's, until OWNED says
# which parts become the user's.
make_build() {
    rm -rf "$work/build"
    mkdir -p "$work/build/demo"
    printf 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles\nPLANETEN_TESTS:BOOL=OFF\n' >"$work/build/CMakeCache.txt"
    echo "root's failure of long ago" >"$work/build/build.log"
    echo program >"$work/build/demo/planetenschleifen"
    case $1 in
    none) ;;
    folder) chown -R "$uid:$gid" "$work/build" && chown 0:0 "$work/build/build.log" "$work/build/demo" ;;
    all) chown -R "$uid:$gid" "$work/build" ;;
    esac
}

expect() {
    if "$@"; then :; else
        echo "FAIL ($case): $*" >&2
        echo "--- stdout" >&2; cat "$work/out" >&2
        echo "--- stderr" >&2; cat "$work/err" >&2
        fail=1
    fi
}

for owned in none folder all; do
    case="user owns $owned of build/"
    make_build $owned
    status=0
    PLANETEN_BUILD=$work/build PATH=$work/bin:$PATH \
        setpriv --reuid="$uid" --regid="$gid" --clear-groups \
        sh "$build_script" planetenschleifen >"$work/out" 2>"$work/err" || status=$?
    if [ $owned = all ]; then
        expect test "$status" -eq 0
        expect test ! -s "$work/err"
    else
        expect test "$status" -ne 0
        expect grep -q "gehören root" "$work/err"
        expect grep -q "sudo" "$work/err"
        expect grep -qxF "  sudo chown -R $user: $work/build" "$work/err"
        expect sh -c "! grep -q -e 'long ago' -e 'build.log' '$work/err'"
    fi
done

[ $fail -eq 0 ] && echo "build owner: all cases passed"
exit $fail
