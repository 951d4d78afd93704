#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test: the page is built first (the package
# test packs it), then the tests and the page in Chromium and Firefox beside
# velkora-cli, while the Windows build of the core, velkora-cli and their
# tests runs under wine beside them (scripts/test-windows.sh), and last the
# core, velkora-cli and their tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer. Each stage prints its time.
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
BUILD_DIR=${BUILD_DIR:-build}

# Runs a stage and says how long it took.
timed() {
    name=$1
    shift
    t=$(date +%s)
    "$@"
    echo "stage '$name': $(($(date +%s) - t)) s"
}

# -O1 without debug information builds in far less time than -O2 -g and a
# report still names its functions; asserts are on. Warnings are left to the
# ordinary build: GCC warns falsely about instrumented code. The desktop
# program is left out: its windows hold no rule of their own, and their
# tests in the ordinary run drive the same core, which is tested here. The
# install and release tests check files and the package, which the
# ordinary run covers.
sanitize_build() {
    BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize} \
        VELKORA_CMAKE_ARGS="$VELKORA_CMAKE_ARGS -DVELKORA_SANITIZE=ON -DVELKORA_WERROR=OFF -DVELKORA_BUILD_GUI=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1" \
        ./scripts/build.sh
}
sanitize_tests() {
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
        ctest --test-dir "${SANITIZE_BUILD_DIR:-build-sanitize}" --output-on-failure -j"$(nproc)" -E '^(install|release)\.'
}

# The page in both browsers at once, each with its own folder and log: a
# browser waits on the page more than it computes.
browser_tests() {
    cli="$BUILD_DIR/bin/velkora-cli"
    case "$cli" in /*) ;; *) cli="$(pwd)/$cli" ;; esac
    mkdir -p build-web/test
    for b in chromium firefox; do
        (cd web && node test/browser-test.mjs --page ../build-web/velkora.html --cli "$cli" \
            --out "../build-web/test/$b" --browsers "$b" >"../build-web/test/$b.log" 2>&1) &
        eval "pid_$b=\$!"
    done
    rc=0
    # shellcheck disable=SC2154
    wait "$pid_chromium" || rc=1
    # shellcheck disable=SC2154
    wait "$pid_firefox" || rc=1
    cat build-web/test/chromium.log build-web/test/firefox.log
    return $rc
}

# The page comes from its own stage (build-web/), not from a second build of
# it in the build folder; the package test takes it from there.
main_build() {
    VELKORA_CMAKE_ARGS="$VELKORA_CMAKE_ARGS -DVELKORA_WEB_PAGE=$(pwd)/build-web/velkora.html" ./scripts/build.sh
}

./scripts/install-deps.sh
if [ "$stages" = sanitize ]; then
    timed sanitizer-build sanitize_build
    timed sanitizer-tests sanitize_tests
    exit 0
fi
start=$(date +%s)
timed build main_build
timed page ./scripts/build-web.sh
# The Windows stage compiles while the tests below mostly wait (on files
# settling, on the browsers); its report follows theirs.
windows_log="$BUILD_DIR/windows-stage.log"
timed windows ./scripts/test-windows.sh >"$windows_log" 2>&1 &
windows_pid=$!
timed tests ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
timed browsers browser_tests
windows_rc=0
wait "$windows_pid" || windows_rc=$?
cat "$windows_log"
[ "$windows_rc" -eq 0 ] || { echo "the Windows stage failed ($windows_rc)"; exit 1; }
echo "ordinary run: $(($(date +%s) - start)) s"

if [ "$stages" = all ]; then
    timed sanitizer-build sanitize_build
    timed sanitizer-tests sanitize_tests
fi
echo "whole run: $(($(date +%s) - start)) s"
