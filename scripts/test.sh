#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test, cross-builds the core and velkora-cli
# for Windows (build only), so that nothing Linux-only creeps in, then builds
# and runs the tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/test.sh                 all of it (what CI runs)
#   scripts/test.sh --no-sanitize   without the sanitizer run
#   scripts/test.sh --sanitize      the sanitizer run alone, in build-sanitize/;
#                                   any report fails the test that made it
set -e
cd "$(dirname "$0")/.."
stages=all
case "$1" in
    "") ;;
    --sanitize) stages=sanitize ;;
    --no-sanitize) stages=plain ;;
    *)
        echo "usage: scripts/test.sh [--sanitize|--no-sanitize]" >&2
        exit 2
        ;;
esac

# -O1 without debug information builds in far less time than -O2 -g and a
# report still names its functions; asserts are on. Warnings are left to the
# ordinary build: GCC warns falsely about instrumented code. The install and
# release tests check files and the package, which the ordinary run covers.
sanitize() {
    start=$(date +%s)
    BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize} \
        VELKORA_CMAKE_ARGS="$VELKORA_CMAKE_ARGS -DVELKORA_SANITIZE=ON -DVELKORA_WERROR=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1" \
        ./scripts/build.sh
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
        ctest --test-dir "${SANITIZE_BUILD_DIR:-build-sanitize}" --output-on-failure -j"$(nproc)" -E '^(install|release)\.'
    echo "sanitizer run: $(($(date +%s) - start)) s"
}

./scripts/install-deps.sh
if [ "$stages" = sanitize ]; then
    sanitize
    exit 0
fi
start=$(date +%s)
./scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"

# The page: built, then driven in Chromium and Firefox beside velkora-cli.
./scripts/build-web.sh
CLI="${BUILD_DIR:-build}/bin/velkora-cli"
case "$CLI" in /*) ;; *) CLI="$(pwd)/$CLI" ;; esac
(cd web && node test/browser-test.mjs --page ../build-web/velkora.html --cli "$CLI" --out ../build-web/test)
MINGW_BUILD_DIR=${MINGW_BUILD_DIR:-build-mingw}
cmake -S . -B "$MINGW_BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELKORA_BUILD_TESTS=OFF -DVELKORA_BUILD_GUI=OFF >/dev/null
cmake --build "$MINGW_BUILD_DIR" -j"$(nproc)" --target velkora-cli
echo "ordinary run: $(($(date +%s) - start)) s"

if [ "$stages" = all ]; then
    sanitize
fi
