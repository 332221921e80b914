#!/bin/bash
# Builds the libFuzzer target over the command-line word with clang++
# (ASan, UBSan, our sources compiled in, on the platform without a window) and runs it for SECONDS (default 30)
# over a copy of fuzz/corpus/word, so that the corpus in the repository stays
# small. Exits non-zero on a crash, a leak or a mismatch; the input that
# caused it is kept in $WORD_FUZZ_ARTIFACTS (default /tmp). The glyph table
# is the one a build baked: $PLANETEN_GLYPH_TABLE (default
# build/generated/GlyphTable.cpp).
set -euo pipefail

seconds=${1:-30}
repo=$(cd "$(dirname "$0")/.." && pwd)
cxx=${CLANGXX:-clang++}
artifacts=${WORD_FUZZ_ARTIFACTS:-/tmp}
jobs=$(nproc)

mkdir -p "$artifacts"
work=$(mktemp -d /tmp/word_fuzz_run.XXXXXX)
trap 'rm -rf "$work"' EXIT

table=${PLANETEN_GLYPH_TABLE:-$repo/build/generated/GlyphTable.cpp}
[ -f "$table" ] || { echo "word_fuzz: no glyph table at $table; build the project first" >&2; exit 1; }
sources=("$repo"/platform/*.cpp "$repo"/platform/headless/*.cpp "$table" "$repo"/console/*.cpp
         "$repo"/geometry/*.cpp "$repo"/gif/*.cpp)
# Not the entry, and not the answers to "--help" and "--version", which need
# the version header of a CMake build folder.
for f in "$repo"/demo/*.cpp; do
    case $(basename "$f") in
    main.cpp | CommandLine.cpp) ;;
    *) sources+=("$f") ;;
    esac
done
sources+=("$repo/fuzz/word_fuzz.cpp")

flags=(-std=c++17 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$repo")

# One object per source, side by side.
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c \
    'o="$1/$(echo "$2" | md5sum | cut -c1-12)_$(basename "$2" .cpp).o"; shift 2; exec "$@" -c -o "$o" "$0"' \
    {} "$work" {} "$cxx" "${flags[@]}"
"$cxx" -fsanitize=fuzzer,address,undefined "$work"/*.o -o "$work/word_fuzz"

cp -r "$repo/fuzz/corpus/word" "$work/corpus"
# The five words of the presets, so that mutations find them quickly.
printf '"geoz"\n"exz"\n"Neigung"\n"Mars"\n"Berechnung"\n' >"$work/words.dict"

cd "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=suppressions=$repo/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
./word_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -dict="$work/words.dict" -artifact_prefix="$artifacts/word_fuzz-" "$work/corpus"
