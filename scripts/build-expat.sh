#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds expat, the XML parser of ADIF XML (.adx) logs, as a static library
# for the builds whose Debian packages have none: the Windows cross-build
# (mingw) and the page's WebAssembly (wasm). The source is Debian's own
# source package: apt checks its checksums, dpkg-source applies Debian's
# patches. The download is kept in build-expat/ and a built library is
# used again, so only a clean clone's first run fetches and builds.
#   scripts/build-expat.sh mingw|wasm
# Prints the prefix it installed into (build-expat/TARGET), for the
# build's CMAKE_FIND_ROOT_PATH; everything else goes to stderr.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
case "$1" in
    mingw | wasm) target=$1 ;;
    *)
        echo "usage: scripts/build-expat.sh mingw|wasm" >&2
        exit 2
        ;;
esac
top="$ROOT/build-expat"
prefix="$top/$target"
mkdir -p "$top"
# The Windows stage and the page's build may start this together.
exec 9>"$top/lock"
flock 9
if [ -f "$prefix/lib/libexpat.a" ]; then
    echo "$prefix"
    exit 0
fi

# apt with a state of its own (lists, cache, hooks), so that nothing of the
# system's apt is read for sources or written, whoever runs it.
downloads="$top/downloads"
if ! ls "$downloads"/expat_*.dsc >/dev/null 2>&1; then
    apt="$top/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache" "$downloads"
    cat >"$apt/expat.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    # The system's update hooks (AppStream, PackageKit) are for its own lists.
    cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "$apt/expat.sources";
Dir::Etc::SourceParts "/dev/null";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
    # As root apt would hand the download to its user _apt, who may not
    # reach this folder.
    [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >>"$apt/apt.conf"
    apt-get -q -c "$apt/apt.conf" update >&2
    # The newest (a security update's), or the point release's where a
    # mirror lacks the security update's files.
    (cd "$downloads" && { apt-get -q -c "$apt/apt.conf" source --download-only expat ||
        apt-get -q -c "$apt/apt.conf" source --download-only expat/bookworm; }) >&2
    rm -rf "$apt"
fi

# The library alone, built and installed aside and moved into place whole.
build="$top/$target-build"
rm -rf "$build" "$prefix.part"
mkdir -p "$build"
dsc=$(printf "%s\n" "$downloads"/expat_*.dsc | sort -V | tail -n 1)
src="$build/source"
dpkg-source --no-copy -x "$dsc" "$src" >&2
set -- -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix.part" -DEXPAT_SHARED_LIBS=OFF \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_FUZZERS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
if [ "$target" = mingw ]; then
    cmake -S "$src/expat" -B "$build/build" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" "$@" >/dev/null
else
    # Debian's emscripten runs its optimiser under the system node, which
    # finds its modules here.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$src/expat" -B "$build/build" "$@" >/dev/null
fi
# Debian builds expat with autotools, whose config header gives XML_DTD the
# value 1 that one of its patches tests for; CMake's gives it none.
sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$build/build/expat_config.h"
cmake --build "$build/build" -j"$(nproc)" >&2
cmake --install "$build/build" >/dev/null
mv "$prefix.part" "$prefix"
rm -rf "$build"
echo "$prefix"
