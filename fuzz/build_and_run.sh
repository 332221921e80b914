#!/bin/bash
# Builds the GIF writer's libFuzzer target with clang++ and runs it for
# SECONDS (default 30) over a copy of fuzz/corpus/gif, so that the corpus in
# the repository stays small. Exits non-zero on a crash or a mismatch; the
# input that caused it is kept in $GIF_FUZZ_ARTIFACTS (default /tmp).
set -euo pipefail

seconds=${1:-30}
repo=$(cd "$(dirname "$0")/.." && pwd)
cxx=${CLANGXX:-clang++}
artifacts=${GIF_FUZZ_ARTIFACTS:-/tmp}

work=$(mktemp -d /tmp/gif_fuzz_run.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Without comparison tracing: nothing in the input is a magic value to solve,
# and tracing every pixel comparison would cost two thirds of the run.
"$cxx" -std=c++17 -O2 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-coverage=trace-cmp \
    -fno-sanitize-recover=undefined \
    -I"$repo" "$repo/gif/Gif.cpp" "$repo/gif/GifFile.cpp" "$repo/gif/Lzw.cpp" "$repo/platform/Cp1252.cpp" "$repo/fuzz/gif_fuzz.cpp" -lgif \
    -o "$work/gif_fuzz"
cp -r "$repo/fuzz/corpus/gif" "$work/corpus"

"$work/gif_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$artifacts/gif_fuzz-" "$work/corpus"
