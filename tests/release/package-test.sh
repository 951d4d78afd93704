#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian packages as a release would (cpack) and checks them as a
# distribution would: three packages (velkora-cli without Qt, velkora, and
# velkora-web with the page), each lintian clean at the pedantic level with
# no hardening tag even overridden, the binaries without .comment, every
# package with its licences and changelog, the metainfo and desktop entry
# valid, man finding velkora-cli(1) among the files. Then builds the
# packaged programs again in a second build folder and requires the same
# bytes in every package.
# Usage: package-test.sh BUILD_DIR VERSION APPSTREAM_ID SOURCE_DIR
# The second build folder is $VELKORA_REPRO_BUILD_DIR, or BUILD_DIR-repro;
# it is kept, so that a second run builds only what changed. Paths in the
# work folder hold no spaces: $compared is split on them.
set -eu
build=$(cd "$1" && pwd)
version=$2
id=$3
source=$4
repro=${VELKORA_REPRO_BUILD_DIR:-$build-repro}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "$*"; fail=1; }
started=$(date +%s)

cpack --config "$build/CPackConfig.cmake" -B "$work/a" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
cli=$work/a/velkora-cli_${version}_$arch.deb
gui=$work/a/velkora_${version}_$arch.deb
web=$work/a/velkora-web_${version}_all.deb
for deb in "$cli" "$gui" "$web"; do
    [ -f "$deb" ] || { echo "cpack made no $(basename "$deb"):"; ls "$work/a"; exit 1; }
done
packed=$(date +%s)

# Pedantic lintian, once for the three (it starts slowly): any tag not
# overridden fails, and a hardening tag fails even when overridden.
report=$(lintian --allow-root --pedantic --display-info --show-overrides "$cli" "$gui" "$web" 2>&1) || true
open=$(printf '%s\n' "$report" | grep -v '^O: ' | grep -v '^N: ' | grep . || true)
[ -z "$open" ] || say "lintian:
$open"
hardening=$(printf '%s\n' "$report" | grep 'hardening-' || true)
[ -z "$hardening" ] || say "hardening tags:
$hardening"

# What each package holds, and what it depends on.
field() { dpkg-deb -f "$1" "$2"; }
for deb in "$cli" "$gui" "$web"; do
    [ "$(field "$deb" Version)" = "$version" ] || say "$(basename "$deb"): version $(field "$deb" Version), not $version"
    dpkg-deb -x "$deb" "$work/root"
done
root=$work/root
case "$(field "$cli" Depends)" in
    *[Qq]t*) say "velkora-cli depends on Qt: $(field "$cli" Depends)" ;;
esac
case "$(field "$gui" Depends)" in
    *"velkora-cli (= $version)"*) ;;
    *) say "velkora does not depend on velkora-cli (= $version): $(field "$gui" Depends)" ;;
esac
[ "$(field "$web" Architecture)" = all ] || say "velkora-web is for $(field "$web" Architecture), not all"
for deb in "$cli" "$web"; do
    for relation in Breaks Replaces; do
        [ "$(field "$deb" $relation)" = "velkora (<< 1.0.1)" ] ||
            say "$(basename "$deb"): $relation '$(field "$deb" $relation)', not the old single package velkora (<< 1.0.1)"
    done
done
holds() {
    deb=$1
    shift
    listing=$(dpkg-deb -c "$deb")
    for f in "$@"; do
        printf '%s\n' "$listing" | grep -q " \./$f\$" || say "not in $(basename "$deb"): $f"
    done
}
holds "$cli" usr/bin/velkora-cli usr/share/velkora/ARRL.DX usr/share/velkora/VELKORA.TXT usr/share/velkora/EVELKORA.TXT \
    usr/share/man/man1/velkora-cli.1.gz usr/share/doc/velkora-cli/copyright usr/share/doc/velkora-cli/changelog.gz
holds "$gui" usr/bin/velkora usr/share/man/man1/velkora.1.gz usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/velkora.svg \
    usr/share/doc/velkora/copyright usr/share/doc/velkora/changelog.gz
holds "$web" usr/share/velkora/web/velkora.html usr/share/doc/velkora-web/copyright usr/share/doc/velkora-web/changelog.gz
[ -s "$root/usr/share/velkora/web/velkora.html" ] || say "velkora-web's velkora.html is empty"
for f in usr/bin/velkora-cli usr/bin/velkora; do
    ! readelf -S "$root/$f" | grep -q '\.comment' || say "$f keeps its .comment section"
done

appstreamcli validate --strict --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail=1
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || say "the metainfo has no release $version"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail=1
page=$(MANPATH="$root/usr/share/man" MANWIDTH=80 man -P cat velkora-cli 2>&1) || true
printf '%s\n' "$page" | grep -q "^ *velkora-cli - total a KIRPA SSTV contest log" ||
    say "man velkora-cli does not show the packaged page:
$(printf '%s\n' "$page" | head -5)"
printf '%s\n' "$page" | grep -q "velkora $version" || say "velkora-cli(1) does not name version $version"
checked=$(date +%s)

# The same sources in another folder make the same packages. Only what the
# packages hold is built: the two programs, with the first build's settings
# and its page. VELKORA_REPRO=cli builds velkora-cli alone and compares
# velkora-cli and velkora-web, in a third of the time.
targets="velkora-cli velkora"
compared="$cli $gui $web"
desktop=ON
if [ "${VELKORA_REPRO:-all}" = cli ]; then
    targets=velkora-cli
    compared="$cli $web"
    desktop=OFF
fi
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
type=$(setting CMAKE_BUILD_TYPE)
upper=$(printf '%s' "$type" | tr '[:lower:]' '[:upper:]')
cmake -S "$source" -B "$repro" -G "$(setting CMAKE_GENERATOR)" -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_COMPILER="$(setting CMAKE_CXX_COMPILER)" -DCMAKE_CXX_FLAGS="$(setting CMAKE_CXX_FLAGS)" \
    -DCMAKE_CXX_FLAGS_"$upper"="$(setting CMAKE_CXX_FLAGS_"$upper")" \
    -DVELKORA_BUILD_GUI=$desktop -DVELKORA_HARDEN="$(setting VELKORA_HARDEN)" -DVELKORA_BUILD_TESTS=OFF \
    -DVELKORA_BUILD_WEB=OFF -DVELKORA_WEB_PAGE="$root/usr/share/velkora/web/velkora.html" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$work/repro.log" 2>&1 &&
    # shellcheck disable=SC2086
    cmake --build "$repro" -j"$(nproc)" --target $targets >>"$work/repro.log" 2>&1 ||
    { cat "$work/repro.log"; exit 1; }
cpack --config "$repro/CPackConfig.cmake" -B "$work/b" >"$work/cpack-b.log" 2>&1 || { cat "$work/cpack-b.log"; exit 1; }
for deb in $compared; do
    name=$(basename "$deb")
    cmp -s "$deb" "$work/b/$name" && continue
    say "$name differs between $build and $repro:"
    mkdir "$work/x1" "$work/x2"
    dpkg-deb -R "$deb" "$work/x1"
    dpkg-deb -R "$work/b/$name" "$work/x2"
    diff -r "$work/x1" "$work/x2" | head -20 || true
    rm -rf "$work/x1" "$work/x2"
done
finished=$(date +%s)

echo "cpack $((packed - started)) s, checks $((checked - packed)) s, second build and cpack $((finished - checked)) s"
[ "$fail" -eq 0 ] && echo "$(cd "$work/a" && echo *.deb): lintian clean, complete, the same from two build folders"
exit "$fail"
