#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and totalises the bundled
# sample with the installed velkora-cli, as a user whose files live under a
# temporary home: the data must come from share/velkora, the documents go
# to the per-user folder, and nothing may be written under the prefix
# (also when run as root, who could).
# Usage: install-test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/velkora-cli share/velkora/ARRL.DX share/velkora/VELKORA.TXT share/velkora/EVELKORA.TXT \
         share/doc/velkora-cli/copyright share/doc/velkora-cli/changelog.gz share/man/man1/velkora-cli.1.gz; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if [ -f "$build/bin/velkora" ]; then
    for f in bin/velkora share/man/man1/velkora.1.gz share/doc/velkora/copyright share/applications/org.velkora.velkora.desktop \
             share/metainfo/org.velkora.velkora.metainfo.xml share/icons/hicolor/scalable/apps/velkora.svg \
             share/icons/hicolor/48x48/apps/velkora.png; do
        [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
    done
fi
before=$(cd "$prefix" && find . -exec ls -ld --time-style=+%s.%N {} + | sort)

cp "$source/data/SAMPLE.LGD" "$work/SAMPLE.LGD"
mkdir "$work/home"
HOME=$work/home XDG_DATA_HOME= LANG=C.UTF-8 LC_ALL= LC_MESSAGES= \
    "$prefix/bin/velkora-cli" totalize --year 2026 --call JA1ZZZ --lang en "$work/SAMPLE.LGD" >"$work/out.txt"

user=$work/home/.local/share/velkora
for f in ARRL.DX VELKORA.TXT EVELKORA.TXT JA1ZZZ.txt JA1ZZZ.sum JA1ZZZ.ana; do
    [ -f "$user/$f" ] || { echo "missing in the per-user folder: $f"; cat "$work/out.txt"; exit 1; }
done
cmp -s "$user/ARRL.DX" "$prefix/share/velkora/ARRL.DX" || { echo "ARRL.DX not seeded from share/velkora"; exit 1; }
grep -q "JA1ZZZ.ana" "$work/out.txt" || { echo "no documents reported"; cat "$work/out.txt"; exit 1; }
grep -q "Total" "$work/out.txt" || { echo "no totals"; cat "$work/out.txt"; exit 1; }

# The desktop program finds its data the same way: started on a fresh home
# (offscreen, stopped after a few seconds), it seeds its per-user folder.
if [ -x "$prefix/bin/velkora" ]; then
    mkdir "$work/home2"
    rc=0
    HOME=$work/home2 XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/velkora" >"$work/gui.txt" 2>&1 || rc=$?
    [ "$rc" -eq 124 ] || { echo "velkora ended by itself ($rc):"; cat "$work/gui.txt"; exit 1; }
    [ -f "$work/home2/.local/share/velkora/ARRL.DX" ] || { echo "velkora did not seed its per-user folder"; exit 1; }
fi

after=$(cd "$prefix" && find . -exec ls -ld --time-style=+%s.%N {} + | sort)
[ "$before" = "$after" ] || { echo "the run changed the installation:"; echo "$before" >"$work/b"; echo "$after" >"$work/a"; diff "$work/b" "$work/a"; exit 1; }
echo "installed and totalised from $prefix"
