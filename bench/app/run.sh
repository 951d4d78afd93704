#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program on the 20,000-QSO contest log of bench/totalize
# (made here when missing), offscreen: load to the viewers, Re-totalize,
# paging through the grid.
set -e
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build-bench}
OUT=${OUT:-$BUILD_DIR/totalize}
cmake -S . -B "$BUILD_DIR" -DVELKORA_BUILD_BENCH=ON -DVELKORA_BUILD_GUI=ON \
    ${BENCH_CMAKE_ARGS:--DCMAKE_BUILD_TYPE=Release -DVELKORA_BUILD_TESTS=OFF} >/dev/null
cmake --build "$BUILD_DIR" --target make_totalize_logs bench_desktop -j"$(nproc)" >/dev/null
mkdir -p "$OUT"
[ -f "$OUT/contest.lgd" ] || "$BUILD_DIR"/bin/make_totalize_logs "$OUT"
"$BUILD_DIR"/bin/bench_desktop "$OUT/contest.lgd" "${RUNS:-3}"
