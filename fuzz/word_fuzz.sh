#!/bin/bash
# Builds the libFuzzer target over the command-line word with clang++
# (ASan, UBSan, our sources compiled in) and runs it for SECONDS (default 30)
# over a copy of fuzz/corpus/word, so that the corpus in the repository stays
# small. Exits non-zero on a crash, a leak or a mismatch; the input that
# caused it is kept in $WORD_FUZZ_ARTIFACTS (default /tmp).
set -euo pipefail

seconds=${1:-30}
repo=$(cd "$(dirname "$0")/.." && pwd)
cxx=${CLANGXX:-clang++}
artifacts=${WORD_FUZZ_ARTIFACTS:-/tmp}
jobs=$(nproc)

mkdir -p "$artifacts"
work=$(mktemp -d /tmp/word_fuzz_run.XXXXXX)
trap 'rm -rf "$work"' EXIT

sources=("$repo"/platform/*.cpp "$repo"/console/*.cpp "$repo"/geometry/*.cpp "$repo"/gif/*.cpp)
# Not the entry, and not the answers to "--help" and "--version", which need
# the version header of a CMake build folder.
for f in "$repo"/demo/*.cpp; do
    case $(basename "$f") in
    main.cpp | CommandLine.cpp) ;;
    *) sources+=("$f") ;;
    esac
done
sources+=("$repo/fuzz/word_fuzz.cpp")

# Qt is built position-independent and wants the same of its users.
flags=(-std=c++17 -O1 -g -fPIC -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$repo")
read -r -a qt_cflags <<<"$(pkg-config --cflags Qt6Widgets)"
read -r -a qt_libs <<<"$(pkg-config --libs Qt6Widgets)"

# One object per source, side by side.
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c \
    'o="$1/$(echo "$2" | md5sum | cut -c1-12)_$(basename "$2" .cpp).o"; shift 2; exec "$@" -c -o "$o" "$0"' \
    {} "$work" {} "$cxx" "${flags[@]}" "${qt_cflags[@]}"
"$cxx" -fsanitize=fuzzer,address,undefined "$work"/*.o "${qt_libs[@]}" -o "$work/word_fuzz"

cp -r "$repo/fuzz/corpus/word" "$work/corpus"
# The five words of the presets, so that mutations find them quickly.
printf '"geoz"\n"exz"\n"Neigung"\n"Mars"\n"Berechnung"\n' >"$work/words.dict"

cd "$work"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=suppressions=$repo/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
./word_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -dict="$work/words.dict" -artifact_prefix="$artifacts/word_fuzz-" "$work/corpus"
