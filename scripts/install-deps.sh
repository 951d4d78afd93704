#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing VELKORA needs, when it is missing.
# Debian 12; runs apt-get as root (directly, or through sudo).
set -e
# --cli: only what building velkora-cli needs (run-sample.sh).
# dpkg-dev (dpkg-shlibdeps), lintian, appstream, desktop-file-utils and man-db: the package and
# manual page checks,
# and dpkg-source for scripts/build-expat.sh;
# emscripten, Node.js, npm, chromium and firefox-esr: the web page and its browser tests;
# googletest, wine and unzip: the Windows build of the tests, their run and the zip check;
# nsis: the Windows installer.
PACKAGES="cmake g++ make libexpat1-dev libgtest-dev hamradio-files qt6-base-dev qt6-charts-dev qt6-translations-l10n fonts-noto-cjk fonts-liberation2 mingw-w64
          dpkg-dev lintian appstream desktop-file-utils man-db emscripten chromium firefox-esr
          googletest wine wine64 unzip nsis"
# Node.js may come from elsewhere than Debian (NodeSource's nodejs carries npm and
# conflicts with Debian's npm package): the commands are what the page needs, and
# npm is asked for only when installing nodejs did not bring it.
cli_only=no
[ "$1" = "--cli" ] && cli_only=yes
[ $cli_only = yes ] && PACKAGES="cmake g++ make libexpat1-dev"
[ $cli_only = no ] && ! command -v node >/dev/null 2>&1 && PACKAGES="$PACKAGES nodejs"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
updated=no

# Installs those of the packages named that are not installed.
install_missing() {
    missing=""
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "installing:$missing"
    [ $updated = yes ] || $SUDO apt-get update -qq
    updated=yes
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
}

# shellcheck disable=SC2086
install_missing $PACKAGES
[ $cli_only = no ] && ! command -v npm >/dev/null 2>&1 && install_missing npm
exit 0
