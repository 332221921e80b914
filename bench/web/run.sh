#!/bin/bash
# The browser build against the native one, in one run (see bench.mjs):
# builds the step benchmark both ways, runs the native one, then the
# browser's figures in headless chromium. With a baseline's two build
# folders (another checkout's, built the same way) both are measured in the
# same browser run, the baseline first.
# Usage: bench/web/run.sh [build [build-web [baseline-build baseline-build-web]]]   (after make web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build}")
web=$(realpath "${2:-$here/../../build-web}")
sets=()
if [ $# -ge 4 ]; then
    sets+=("baseline:$(realpath "$3"):$(realpath "$4")")
fi
sets+=("new:$build:$web")
args=()
for set in "${sets[@]}"; do
    IFS=: read -r label native_build web_build <<<"$set"
    cmake --build "$native_build" --target web_step_time >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build "$web_build" --target web_step_time planetenschleifen >/dev/null
    args+=("$label" "$web_build/web_step_time.html" "$web_build/planetenschleifen.html"
        "$("$native_build/bench/web/web_step_time")")
done
PLANETEN_WEB_HTML="$web/planetenschleifen.html" node "$here/bench.mjs" "${args[@]}"
