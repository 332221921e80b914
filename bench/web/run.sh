#!/bin/bash
# The browser build's figures, in one run: the step benchmark both ways
# (natively, and in headless chromium; bench.mjs), what a turn of the event
# loop costs in chromium and WebKitGTK (turns.mjs), and the page at the
# fastest speed in both engines against a baseline page (fastest.mjs).
# With a baseline's two build folders (another checkout's, built the same
# way) bench.mjs measures both in the same browser run, the baseline first.
# fastest.mjs's baseline is PLANETEN_WEB_BASELINE, a page or a commit whose
# page is built once into ${TMPDIR:-/tmp}/planeten-web-baseline-COMMIT; by
# default ce70062, the last page that spun its waits in turns of the event loop.
# Usage: bench/web/run.sh [build [build-web [baseline-build baseline-build-web]]]   (after make web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$repo/build}")
web=$(realpath "${2:-$repo/build-web}")
baseline=${PLANETEN_WEB_BASELINE:-ce70062}
export NODE_PATH=/usr/share/nodejs
cmake --build "$build" --target bake_glyphs >/dev/null

sets=()
if [ $# -ge 4 ]; then
    sets+=("baseline:$(realpath "$3"):$(realpath "$4")")
fi
sets+=("new:$build:$web")
args=()
for set in "${sets[@]}"; do
    IFS=: read -r label native_build web_build <<<"$set"
    cmake --build "$native_build" --target web_step_time >/dev/null
    cmake --build "$web_build" --target web_step_time planetenschleifen >/dev/null
    args+=("$label" "$web_build/web_step_time.html" "$web_build/planetenschleifen.html"
        "$("$native_build/bench/web/web_step_time")")
done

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

export PLANETEN_WEB_HTML="$web/planetenschleifen.html"
node "$here/bench.mjs" "${args[@]}"
node "$here/turns.mjs"
node "$here/fastest.mjs" "$baseline"
