#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes one input of the program for a while:
#   scripts/fuzz.sh TARGET SECONDS [RUNS]
# RUNS, when given, stops it after that many executions (if the time has
# not run out first); the final statistics give the count either way.
# TARGET: adif, adx, log200, hamlog, lgd, arrldx or ini. Builds the libFuzzer
# targets with clang-14 (ASan + UBSan) in build-fuzz/ first. New inputs go
# to build-fuzz/corpus/TARGET (the committed seeds are only read); a crash
# input is written to tests/fuzz/crashes/TARGET/, where it is to be
# committed with its fix: every test run replays that folder.
set -e
cd "$(dirname "$0")/.."
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: scripts/fuzz.sh TARGET SECONDS [RUNS]" >&2
    exit 2
fi
target=$1
seconds=$2
runs=${3:--1}
# Settings are looked up key by key through the whole file: inputs far past
# any real VELKORA.ini only slow every run down.
case $target in
    ini) maxlen=-max_len=1024 ;;
    *) maxlen= ;;
esac
build=${FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELKORA_FUZZ=ON -DVELKORA_BUILD_GUI=OFF \
        $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --build "$build" -j"${JOBS:-2}" --target "fuzz_$target"
mkdir -p "$build/corpus/$target" "tests/fuzz/crashes/$target"
dict=tests/fuzz/dict/$target.dict
# A smaller quarantine and shorter allocation stacks than the defaults: with
# them the targets spend half their system time on fresh pages and
# unwinding. A crash input is replayed with full reports.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=5}"
exec "$build/bin/fuzz_$target" -max_total_time="$seconds" -runs="$runs" $maxlen -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="tests/fuzz/crashes/$target/" \
    $( [ -f "$dict" ] && echo "-dict=$dict" ) \
    "$build/corpus/$target" "tests/fuzz/corpus/$target"
