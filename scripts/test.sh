#!/bin/sh
# Sets up, builds and runs every test, then cross-builds the core and
# velkora-cli for Windows (build only), so that nothing Linux-only creeps in.
#   scripts/test.sh              the ordinary build, in build/
#   scripts/test.sh --sanitize   every test built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, in build-sanitize/;
#                                any report fails the test that made it
#                                (no Windows build)
set -e
cd "$(dirname "$0")/.."
case "$1" in
    "") ;;
    --sanitize)
        export BUILD_DIR="${BUILD_DIR:-build-sanitize}"
        export VELKORA_CMAKE_ARGS="$VELKORA_CMAKE_ARGS -DVELKORA_SANITIZE=ON"
        export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
        export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
        ;;
    *)
        echo "usage: scripts/test.sh [--sanitize]" >&2
        exit 2
        ;;
esac
./scripts/install-deps.sh
./scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"

[ "$1" = "--sanitize" ] && exit 0
MINGW_BUILD_DIR=${MINGW_BUILD_DIR:-build-mingw}
cmake -S . -B "$MINGW_BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELKORA_BUILD_TESTS=OFF -DVELKORA_BUILD_GUI=OFF >/dev/null
cmake --build "$MINGW_BUILD_DIR" -j"$(nproc)" --target velkora-cli
