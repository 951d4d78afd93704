#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/main-window.png, the README's picture of the main window with
# the sample loaded, with the test that pictures every window of the program
# in both languages (build/screenshots/).
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target test_app_ScreenshotTest
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/test_app_ScreenshotTest" >/dev/null
mkdir -p docs
cp "$BUILD_DIR/screenshots/main-sample-en.png" docs/main-window.png
echo "docs/main-window.png; every window in $BUILD_DIR/screenshots/"
