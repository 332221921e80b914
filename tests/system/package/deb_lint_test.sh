#!/bin/sh
# The package as Debian's tools see it: lintian finds no error and no
# warning, the menu entry passes desktop-file-validate, the AppStream data
# passes appstreamcli (offline), every man page renders without a warning,
# the files that name the version name the package's version, Depends
# names what the program loads without linking it, the licence is the GPL 2
# or later wherever the package names it, and no invented address is left.
#
# Usage: deb_lint_test.sh build/planetenschleifen_VERSION_ARCH.deb
set -u
deb=${1:?usage: deb_lint_test.sh path/to/planetenschleifen.deb}
[ -f "$deb" ] || { echo "deb_lint_test: no package $deb (./deb builds it)" >&2; exit 1; }
for tool in lintian desktop-file-validate appstreamcli man dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "deb_lint_test: $tool missing (scripts/setup deb-check)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/planeten-lint.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail=0
check() {
    what=$1
    shift
    if "$@" >"$work/out" 2>&1; then
        echo "ok: $what"
    else
        echo "FAIL: $what" >&2
        cat "$work/out" >&2
        fail=1
    fi
}

version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$work/root"

# Without Qt's xcb plugin no window opens, without the fonts no text is
# drawn; the libraries come from dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation qt6-qpa-plugins libqt6widgets6; do
    check "Depends names $needed" sh -c "echo '$depends' | tr ',' '\\n' | grep -qE '^ *$needed( |\$)'"
done

# Errors and warnings fail; infos and pedantic notes are shown, not counted.
lintian --pedantic --display-info "$deb" 2>/dev/null | grep -v '^N:' >"$work/lintian"
sed 's/^/  lintian: /' "$work/lintian"
check "lintian reports no error and no warning" sh -c "! grep -E '^[EW]: ' '$work/lintian'"

for f in "$work"/root/usr/share/applications/*.desktop; do
    check "desktop-file-validate $(basename "$f")" sh -c "desktop-file-validate '$f' | { ! grep -E ': (error|warning): '; }"
done
for f in "$work"/root/usr/share/metainfo/*.metainfo.xml; do
    check "appstreamcli validate $(basename "$f")" appstreamcli validate --no-net "$f"
    check "AppStream release is $version" grep -q "<release version=\"$version\"" "$f"
done

# The copyright file in Debian's machine-readable format: every file under
# the GPL 2 or later, whose text every Debian system has.
copyright=$work/root/usr/share/doc/planetenschleifen/copyright
check "copyright file in Debian's machine-readable format" sh -c \
    "head -n 1 '$copyright' | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'"
check "copyright file: every file under GPL-2+" sh -c \
    "sed -n '/^Files: \*\$/,/^\$/p' '$copyright' | grep -qx 'License: GPL-2+'"
check "copyright file names /usr/share/common-licenses/GPL-2" grep -q '/usr/share/common-licenses/GPL-2' "$copyright"
for f in "$work"/root/usr/share/metainfo/*.metainfo.xml; do
    check "AppStream licence is GPL-2.0-or-later" grep -q '<project_license>GPL-2.0-or-later</project_license>' "$f"
done
# Where no real address exists, none is made up: no home page, and no
# address in the reserved .example domain in the control data or any file.
check "no Homepage field" sh -c "! dpkg-deb -f '$deb' Homepage | grep -q ."
check "no .example address" sh -c "! { dpkg-deb -f '$deb'; find '$work/root' -type f -name '*.gz' -exec zcat {} +;
    find '$work/root' -type f ! -name '*.gz' -exec cat {} +; } | grep -a -E '\.example([^[:alnum:]_-]|\$)'"

pages=0
for f in "$work"/root/usr/share/man/man1/*.1.gz; do
    pages=$((pages + 1))
    page=$(basename "$f")
    check "man page $page renders without warnings" sh -c \
        "MANWIDTH=80 man --warnings -E UTF-8 -l '$f' 2>&1 >/dev/null | { ! grep .; }"
    check "man page $page names version $version" sh -c "zcat '$f' | head -n 1 | grep -qF ' $version\"'"
done
check "a man page for each program in /usr/bin" test "$pages" -ge "$(ls "$work"/root/usr/bin | wc -l)"

exit $fail
