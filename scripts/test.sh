#!/bin/sh
# Sets up, builds and runs every test, then cross-builds the core and
# velkora-cli for Windows (build only), so that nothing Linux-only creeps in.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"

MINGW_BUILD_DIR=${MINGW_BUILD_DIR:-build-mingw}
cmake -S . -B "$MINGW_BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELKORA_BUILD_TESTS=OFF -DVELKORA_BUILD_GUI=OFF >/dev/null
cmake --build "$MINGW_BUILD_DIR" -j"$(nproc)" --target velkora_core velkora-cli
