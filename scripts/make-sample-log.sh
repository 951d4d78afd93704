#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the bundled sample log data/SAMPLE.LGD from the table in
# tools/make_sample_log.cpp.
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" --target make_sample_log -j"$(nproc)"
"$BUILD_DIR"/bin/make_sample_log data/SAMPLE.LGD
