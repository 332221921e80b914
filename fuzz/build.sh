#!/bin/bash
# Sourced by the fuzz scripts: configures a build folder of the project's
# own libraries with clang++ and the fuzzer's instrumentation (PLANETEN_FUZZ)
# in $work/build and builds the one target $1. The glyph table comes from
# the bake_glyphs of a desktop build: $PLANETEN_GLYPH_BAKER (default
# build/tools/bake_glyphs).
fuzz_build() {
    local target=$1
    local baker=${PLANETEN_GLYPH_BAKER:-$repo/build/tools/bake_glyphs}
    [ -x "$baker" ] || { echo "fuzz: no bake_glyphs at $baker; build the project first" >&2; exit 1; }
    if ! cmake -S "$repo" -B "$work/build" -DCMAKE_CXX_COMPILER="${CLANGXX:-clang++}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPLANETEN_FUZZ=ON -DPLANETEN_QT=OFF -DPLANETEN_TESTS=OFF -DPLANETEN_GLYPH_BAKER="$baker" \
        >"$work/configure.log" 2>&1; then
        cat "$work/configure.log" >&2
        exit 1
    fi
    if ! cmake --build "$work/build" --target "$target" -j "$(nproc)" >"$work/build.log" 2>&1; then
        cat "$work/build.log" >&2
        exit 1
    fi
}
