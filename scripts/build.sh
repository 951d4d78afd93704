#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds VELKORA, tests and desktop program included, into
# build/ (or $BUILD_DIR). Both are switched on here, since run-sample.sh
# switches them off in the same build folder.
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# VELKORA_CMAKE_ARGS: more cache settings (scripts/test.sh --sanitize).
# The release's optimisation without debug information, which takes a
# third of the compile time (configure by hand for a debugger's build).
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DVELKORA_BUILD_TESTS=ON -DVELKORA_BUILD_GUI=ON $VELKORA_CMAKE_ARGS >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
