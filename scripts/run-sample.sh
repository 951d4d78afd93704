#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds what the bundled sample needs, then shows VELKORA on it:
# with a display, the desktop program starts with the sample loaded; without
# one, velkora-cli alone is built (not the tests or the window), totalises
# the sample into sample-output/ and says where the three documents are.
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BIN=$BUILD_DIR/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    ./scripts/install-deps.sh
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DVELKORA_BUILD_TESTS=OFF -DVELKORA_BUILD_GUI=ON >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)" --target velkora velkora_data
    # The sample is JA1ZZZ's log; a first run has no call sign set yet.
    [ -f "$BIN/VELKORA.ini" ] || printf '[Define]\r\nCall=JA1ZZZ\r\n' >"$BIN/VELKORA.ini"
    echo "Starting $BIN/velkora with data/SAMPLE.LGD loaded."
    exec "$BIN/velkora" data/SAMPLE.LGD
fi
./scripts/install-deps.sh --cli
OUT=${SAMPLE_DIR:-sample-output}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DVELKORA_BUILD_TESTS=OFF -DVELKORA_BUILD_GUI=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target velkora-cli
mkdir -p "$OUT"
cp "$BIN/ARRL.DX" "$OUT/"
"$BIN"/velkora-cli totalize --folder "$OUT" --year 2026 --call JA1ZZZ --lang en data/SAMPLE.LGD
OUT_ABS=$(cd "$OUT" && pwd)
echo
echo "The documents are in $OUT_ABS/: JA1ZZZ.txt (log sheet), JA1ZZZ.sum (summary), JA1ZZZ.ana (analysis)."
echo "They are Shift-JIS text; read one with: iconv -f CP932 -t UTF-8 $OUT_ABS/JA1ZZZ.sum"
echo "No display here. On a desktop, this command starts the window on the sample instead."
