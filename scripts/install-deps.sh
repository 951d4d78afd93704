#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing VELKORA needs, when it is missing.
# Debian 12; runs apt-get as root (directly, or through sudo).
set -e
# --cli: only what building velkora-cli needs (run-sample.sh).
# dpkg-dev (dpkg-shlibdeps), lintian, appstream and man-db: the package and manual page checks;
# emscripten, nodejs, npm, chromium and firefox-esr: the web page and its browser tests.
PACKAGES="cmake g++ make libexpat1-dev libgtest-dev hamradio-files qt6-base-dev qt6-charts-dev fonts-noto-cjk fonts-liberation2 mingw-w64
          dpkg-dev lintian appstream man-db emscripten nodejs npm chromium firefox-esr"
[ "$1" = "--cli" ] && PACKAGES="cmake g++ make libexpat1-dev"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
