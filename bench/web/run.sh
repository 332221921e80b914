#!/bin/bash
# The browser build against the native one, in one run (see bench.mjs):
# builds the step benchmark both ways, runs the native one, then the
# browser's figures in headless chromium.
# Usage: bench/web/run.sh [desktop build folder] [web build folder]   (after make web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build}")
web=$(realpath "${2:-$here/../../build-web}")
cmake --build "$build" --target web_step_time >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build "$web" --target web_step_time planetenschleifen >/dev/null
native=$("$build/bench/web/web_step_time" | sed -n 's/^full-trace step: \([0-9.]*\) ms$/\1/p')
PLANETEN_WEB_HTML="$web/planetenschleifen.html" node "$here/bench.mjs" "$web/web_step_time.html" "$native"
