#!/bin/bash
# Builds the GIF writer's libFuzzer target with clang++ (fuzz/build.sh) and runs it for
# SECONDS (default 30) over a copy of fuzz/corpus/gif, so that the corpus in
# the repository stays small. Exits non-zero on a crash or a mismatch; the
# input that caused it is kept in $GIF_FUZZ_ARTIFACTS (default /tmp).
set -euo pipefail

seconds=${1:-30}
repo=$(cd "$(dirname "$0")/.." && pwd)
artifacts=${GIF_FUZZ_ARTIFACTS:-/tmp}

work=$(mktemp -d /tmp/gif_fuzz_run.XXXXXX)
trap 'rm -rf "$work"' EXIT

. "$repo/fuzz/build.sh"
fuzz_build gif_fuzz
cp "$work/build/fuzz/gif_fuzz" "$work/gif_fuzz"
cp -r "$repo/fuzz/corpus/gif" "$work/corpus"

"$work/gif_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$artifacts/gif_fuzz-" "$work/corpus"
