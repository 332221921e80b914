#!/bin/bash
# Builds the libFuzzer target over the command-line word with clang++
# (fuzz/build.sh: ASan, UBSan, the project's libraries, on the window system
# without a window) and runs it for SECONDS (default 30)
# over a copy of fuzz/corpus/word, so that the corpus in the repository stays
# small. Exits non-zero on a crash, a leak or a mismatch; the input that
# caused it is kept in $WORD_FUZZ_ARTIFACTS (default /tmp).
set -euo pipefail

seconds=${1:-30}
repo=$(cd "$(dirname "$0")/.." && pwd)
artifacts=${WORD_FUZZ_ARTIFACTS:-/tmp}

mkdir -p "$artifacts"
work=$(mktemp -d /tmp/word_fuzz_run.XXXXXX)
trap 'rm -rf "$work"' EXIT

. "$repo/fuzz/build.sh"
fuzz_build word_fuzz
cp "$work/build/fuzz/word_fuzz" "$work/word_fuzz"

cp -r "$repo/fuzz/corpus/word" "$work/corpus"
# The five words of the presets, so that mutations find them quickly.
printf '"geoz"\n"exz"\n"Neigung"\n"Mars"\n"Berechnung"\n' >"$work/words.dict"

cd "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=suppressions=$repo/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
./word_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -dict="$work/words.dict" -artifact_prefix="$artifacts/word_fuzz-" "$work/corpus"
