#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Totalises a 100,000-record lifetime log holding 2,000 contest QSOs and a
# 20,000-QSO contest log with velkora-cli, each beside the time to read the
# same file once (cat, warm cache: the floor), with peak memory. The bundled
# sample gives the baseline of memory. Best of RUNS runs.
set -e
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build-bench}
OUT=${OUT:-$BUILD_DIR/totalize}
RUNS=${RUNS:-3}
cmake -S . -B "$BUILD_DIR" -DVELKORA_BUILD_BENCH=ON ${BENCH_CMAKE_ARGS:--DCMAKE_BUILD_TYPE=Release -DVELKORA_BUILD_TESTS=OFF} >/dev/null
cmake --build "$BUILD_DIR" --target make_totalize_logs velkora-cli -j"$(nproc)" >/dev/null
mkdir -p "$OUT"
cp "$BUILD_DIR"/bin/ARRL.DX "$OUT"/
[ -f "$OUT/contest.lgd" ] || "$BUILD_DIR"/bin/make_totalize_logs "$OUT"
cp data/SAMPLE.LGD "$OUT"/sample.lgd

# Best elapsed seconds and peak KB of RUNS runs of a command.
best() {
    b=""
    for i in $(seq "$RUNS"); do
        /usr/bin/time -f "%e %M" -o "$OUT/time.txt" "$@" >/dev/null 2>&1 || true
        read -r s kb <"$OUT/time.txt"
        if [ -z "$b" ] || [ "$(echo "$s < $bs" | bc)" = 1 ]; then b=1; bs=$s; bkb=$kb; fi
    done
    echo "$bs $bkb"
}

printf "%-13s %10s %9s %10s %10s %9s\n" log bytes "read s" "total s" "peak KB" "x floor"
for name in sample lifetime contest; do
    log="$OUT/$name.lgd"
    set -- $(best cat "$log"); floor=$1
    set -- $(best "$BUILD_DIR"/bin/velkora-cli totalize --folder "$OUT" --year 2026 --call JA1ZZZ --lang en "$log")
    ratio=$(echo "scale=1; $1 / ($floor + 0.005)" | bc)
    printf "%-13s %10s %9s %10s %10s %9s\n" "$name" "$(wc -c <"$log")" "$floor" "$1" "$2" "$ratio"
done
