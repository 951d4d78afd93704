#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package as a release would (cpack) and checks it as a
# distribution would: lintian reports nothing, the AppStream metainfo
# validates, the package carries its licences, changelog and manual pages,
# and man finds velkora-cli(1) among its files.
# Usage: package-test.sh BUILD_DIR VERSION APPSTREAM_ID
set -eu
build=$1
version=$2
id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/velkora_*.deb)
fail=0

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "package version $(dpkg-deb -f "$deb" Version), not $version"; fail=1; }

# lintian runs as root in CI; its default level shows errors and warnings.
rc=0
report=$(lintian --allow-root --fail-on error,warning "$deb" 2>&1) || rc=$?
if [ "$rc" -ne 0 ] || [ -n "$report" ]; then
    echo "lintian ($rc):"
    echo "$report"
    fail=1
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/share/doc/velkora/copyright usr/share/doc/velkora/changelog.gz \
         usr/share/man/man1/velkora-cli.1.gz usr/share/man/man1/velkora.1.gz \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml; do
    [ -f "$root/$f" ] || { echo "not in the package: $f"; fail=1; }
done
appstreamcli validate --strict --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail=1
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    { echo "the metainfo has no release $version"; fail=1; }
page=$(MANPATH="$root/usr/share/man" MANWIDTH=80 man -P cat velkora-cli 2>&1) || true
printf '%s\n' "$page" | grep -q "^ *velkora-cli - total a KIRPA SSTV contest log" ||
    { echo "man velkora-cli does not show the packaged page:"; printf '%s\n' "$page" | head -5; fail=1; }
printf '%s\n' "$page" | grep -q "velkora $version" || { echo "velkora-cli(1) does not name version $version"; fail=1; }
[ "$fail" -eq 0 ] && echo "$(basename "$deb"): lintian clean, metainfo valid, manual pages in place"
exit "$fail"
