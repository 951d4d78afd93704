#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the classification benchmark on the shipped ARRL.DX with
# the calls of MASTER.SCP (hamradio-files), reporting peak memory too.
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-bench}
CALLS=${1:-/usr/share/hamradio-files/MASTER.SCP}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELKORA_BUILD_BENCH=ON -DVELKORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target bench_classify -j"$(nproc)" >/dev/null
/usr/bin/time -v "$BUILD_DIR"/bin/bench_classify "$BUILD_DIR"/bin/ARRL.DX "$CALLS" 100000 2>"$BUILD_DIR"/time.txt
grep -E "Maximum resident|Elapsed" "$BUILD_DIR"/time.txt
