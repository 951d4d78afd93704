#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows side of scripts/test.sh: cross-builds the core, velkora-cli,
# the test suites and the fuzz replays with mingw-w64, runs them under wine,
# packs velkora-<version>-win64.zip and the installer
# velkora-<version>-win64-setup.exe, checks that the unzipped program gives
# the Linux program's bytes (scripts/check-windows-package.sh), and that
# README-Windows.txt's commands and the installer work as a user meets them
# (scripts/check-windows-installer.sh). The packages carry the page: build
# it first (scripts/build-web.sh).
#   MINGW_BUILD_DIR  the build folder (build-mingw)
#   BUILD_DIR        the Linux build whose velkora-cli is compared (build)
set -e
cd "$(dirname "$0")/.."
MINGW_BUILD_DIR=${MINGW_BUILD_DIR:-build-mingw}
start=$(date +%s)
# Debian has no expat for mingw: the reader of .adx logs gets one built here.
expat=$(./scripts/build-expat.sh mingw)
# shellcheck disable=SC2086
cmake -S . -B "$MINGW_BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_FIND_ROOT_PATH="$expat" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DVELKORA_BUILD_TESTS=ON -DVELKORA_BUILD_GUI=OFF $VELKORA_CMAKE_ARGS >/dev/null
cmake --build "$MINGW_BUILD_DIR" -j"$(nproc)"

# A wine prefix of its own in the build folder, made once, without a
# display (none is needed: nothing here opens a window).
export WINEPREFIX="$PWD/$MINGW_BUILD_DIR/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
# One wine server kept between commands: a wine command after a pause would
# otherwise wait for the last server to stop and start another (seconds).
# It stops by itself 30 s after the last command.
wineserver -w
wineserver -p30
# The session's own processes (services.exe, explorer.exe...) start with the
# first program and live as long as the server: started by a test, they
# would hold its output open, and ctest would wait for them, so they are
# started here.
wine cmd /c exit >/dev/null 2>&1
ctest --test-dir "$MINGW_BUILD_DIR" --output-on-failure -j"$(nproc)"

(cd "$MINGW_BUILD_DIR" && cpack >/dev/null)
./scripts/check-windows-package.sh "$MINGW_BUILD_DIR" "${BUILD_DIR:-build}"
./scripts/check-windows-installer.sh "$MINGW_BUILD_DIR" "${BUILD_DIR:-build}"
wineserver -k 2>/dev/null || true
echo "Windows stage: $(($(date +%s) - start)) s"
