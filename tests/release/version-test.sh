#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Both programs print the release number, the desktop program without a
# display: it must answer before the window system is opened.
# Usage: version-test.sh BIN_DIR VERSION
set -eu
bin=$1
version=$2

check() {
    name=$1
    shift
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@" 2>&1) || {
        echo "$name --version failed: $out"
        exit 1
    }
    [ "$out" = "$name $version" ] || { echo "$name --version printed '$out', not '$name $version'"; exit 1; }
}
check velkora-cli "$bin/velkora-cli" --version
[ -x "$bin/velkora" ] && check velkora "$bin/velkora" --version
echo "both print $version"
