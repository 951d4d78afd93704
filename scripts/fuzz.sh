#!/bin/sh
# Fuzzes one input of the program for a while:
#   scripts/fuzz.sh TARGET SECONDS
# TARGET: adif, log200, hamlog, lgd, arrldx or ini. Builds the libFuzzer
# targets with clang-14 (ASan + UBSan) in build-fuzz/ first. New inputs go
# to build-fuzz/corpus/TARGET (the committed seeds are only read); a crash
# input is written to tests/fuzz/crashes/TARGET/, where it is to be
# committed with its fix: every test run replays that folder.
set -e
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
    echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
    exit 2
fi
target=$1
seconds=$2
build=${FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELKORA_FUZZ=ON -DVELKORA_BUILD_GUI=OFF \
        $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --build "$build" -j"${JOBS:-2}" --target "fuzz_$target"
mkdir -p "$build/corpus/$target" "tests/fuzz/crashes/$target"
dict=tests/fuzz/dict/$target.dict
exec "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="tests/fuzz/crashes/$target/" \
    $( [ -f "$dict" ] && echo "-dict=$dict" ) \
    "$build/corpus/$target" "tests/fuzz/corpus/$target"
