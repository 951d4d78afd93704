#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates data/ARRL.DX from the Country Files cty.dat that Debian's
# hamradio-files package installs (or from the file named as $1).
# The same cty.dat always gives the same ARRL.DX.
set -e
cd "$(dirname "$0")/.."
CTY=${1:-/usr/share/hamradio-files/cty.dat}
BUILD_DIR=${BUILD_DIR:-build}
[ -f "$CTY" ] || ./scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" --target velkora-cli -j"$(nproc)" >/dev/null
"$BUILD_DIR"/bin/velkora-cli dxcc-build "$CTY" > data/ARRL.DX.new
mv data/ARRL.DX.new data/ARRL.DX
