#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders packaging/icons/velkora.svg into the PNG sizes that are installed
# (packaging/icons/<size>.png). Needs Qt's SVG image plugin (libqt6svg6).
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target render_icon
QT_QPA_PLATFORM=offscreen "$BUILD_DIR"/bin/render_icon packaging/icons/velkora.svg packaging/icons 16 24 32 48 64 128 256
