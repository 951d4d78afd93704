#!/bin/sh
# Makes docs/main-window.png, the README's picture of the main window with
# the sample loaded, from the window test that also pictures every other
# window (all of them land in $SHOTS, default /tmp/velkora-shots).
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SHOTS=${SHOTS:-/tmp/velkora-shots}
cmake --build "$BUILD_DIR" --target test_app_MainWndHelpTest test_app_TextEditDlgTest test_app_ChartWndTest
for t in MainWndHelpTest TextEditDlgTest ChartWndTest; do
    QT_QPA_PLATFORM=offscreen VELKORA_SCREENSHOTS=$SHOTS "$BUILD_DIR/bin/test_app_$t" >/dev/null
done
mkdir -p docs
cp "$SHOTS/main-window-en.png" docs/main-window.png
echo "docs/main-window.png; every window in $SHOTS"
