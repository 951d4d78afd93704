#!/bin/sh
# Sets up, builds and runs every test, then cross-builds the core, velkora-cli
# and their tests for Windows and runs those under wine
# (scripts/test-windows.sh).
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
./scripts/test-windows.sh
