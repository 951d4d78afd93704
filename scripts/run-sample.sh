#!/bin/sh
# Sets up what velkora-cli needs, builds velkora-cli alone (not the tests or
# the desktop program), totalises the bundled sample log into sample-output/
# and says where the three documents are.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --cli
BUILD_DIR=${BUILD_DIR:-build}
OUT=${SAMPLE_DIR:-sample-output}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKORA_BUILD_TESTS=OFF -DVELKORA_BUILD_GUI=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target velkora-cli
mkdir -p "$OUT"
cp "$BUILD_DIR/bin/ARRL.DX" "$OUT/"
"$BUILD_DIR"/bin/velkora-cli totalize --folder "$OUT" --year 2026 --call JA1ZZZ --lang en data/SAMPLE.LGD
OUT_ABS=$(cd "$OUT" && pwd)
echo
echo "The documents are in $OUT_ABS/: JA1ZZZ.txt (log sheet), JA1ZZZ.sum (summary), JA1ZZZ.ana (analysis)."
echo "They are Shift-JIS text; read one with: iconv -f CP932 -t UTF-8 $OUT_ABS/JA1ZZZ.sum"
