#!/bin/sh
# Configures and builds VELKORA into build/ (or $BUILD_DIR).
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# VELKORA_CMAKE_ARGS: more cache settings (scripts/test.sh --sanitize).
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo $VELKORA_CMAKE_ARGS >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
