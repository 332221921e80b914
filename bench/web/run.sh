#!/bin/bash
# The browser build's figures, in one run: the step benchmark both ways
# (natively, and in headless chromium; bench.mjs), what a turn of the event
# loop costs in chromium and WebKitGTK (turns.mjs), and the page at the
# fastest speed in both engines against a baseline page (fastest.mjs).
# The baseline is a page or a commit whose page is built once into
# ${TMPDIR:-/tmp}/planeten-web-baseline-COMMIT; by default ce70062, the
# last page that spun its waits in turns of the event loop.
# Usage: bench/web/run.sh [desktop build folder] [web build folder] [baseline page or commit]   (after make web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$repo/build}")
web=$(realpath "${2:-$repo/build-web}")
baseline=${3:-ce70062}
export NODE_PATH=/usr/share/nodejs
cmake --build "$build" --target web_step_time bake_glyphs >/dev/null
cmake --build "$web" --target web_step_time planetenschleifen >/dev/null

if [ ! -f "$baseline" ]; then
    commit=$(git -C "$repo" rev-parse --short "$baseline^{commit}")
    tree=${TMPDIR:-/tmp}/planeten-web-baseline-$commit
    if [ ! -f "$tree/build/planetenschleifen.html" ]; then
        echo "building the baseline page of $commit in $tree"
        rm -rf "$tree"
        mkdir -p "$tree/source"
        git -C "$repo" archive "$commit" | tar -x -C "$tree/source"
        emcmake cmake -S "$tree/source" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DPLANETEN_QT=OFF \
            -DPLANETEN_TESTS=OFF -DPLANETEN_GLYPH_BAKER="$build/tools/bake_glyphs" >"$tree/configure.log" 2>&1 ||
            { cat "$tree/configure.log" >&2; exit 1; }
        cmake --build "$tree/build" --target planetenschleifen -j 6 >"$tree/build.log" 2>&1 ||
            { cat "$tree/build.log" >&2; exit 1; }
    fi
    baseline=$tree/build/planetenschleifen.html
fi

native=$("$build/bench/web/web_step_time" | sed -n 's/^full-trace step: \([0-9.]*\) ms$/\1/p')
export PLANETEN_WEB_HTML="$web/planetenschleifen.html"
node "$here/bench.mjs" "$web/web_step_time.html" "$native"
node "$here/turns.mjs"
node "$here/fastest.mjs" "$baseline"
