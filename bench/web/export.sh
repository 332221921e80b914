#!/bin/bash
# The export page against the desktop's export tool, in one run (see export.mjs).
# Usage: bench/web/export.sh [desktop build folder] [web build folder]   (after make web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build}")
web=$(realpath "${2:-$here/../../build-web}")
cmake --build "$build" --target planetenschleifen-export >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build "$web" --target planetenschleifen-export planetenschleifen >/dev/null
PLANETEN_WEB_HTML="$web/planetenschleifen.html" node "$here/export.mjs" "$web/planetenschleifen-export.html" \
    "$build/export/planetenschleifen-export"
