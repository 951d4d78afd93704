#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the project's files that can carry a licence tag in a comment but
# lack it in their first five lines, and fails when there is one:
#   SPDX-License-Identifier: GPL-3.0-or-later
# (CC0-1.0 for the AppStream metainfo, whose metadata licence that is).
# Every kind of file that has a comment takes one: C++, TypeScript and
# JavaScript, CMake, shell, Python, manual pages, CSS, HTML, XML and SVG,
# Markdown, desktop entries, fuzz dictionaries, lintian overrides, the NSIS
# template, git's and clang-format's settings; and README-Windows.txt as a
# line of its own. Left out: what has no comments (JSON, data, the Debian
# changelog and copyright, which names the licences itself), texts the
# programs show as they are (data/*.TXT, web/help/), other people's
# notices, and test data.
#   scripts/check-spdx.sh         list them; exit 1 when any
#   scripts/check-spdx.sh --add   put the tag in, in the file's comment style,
#                                 as the first line or after a "#!" line, an
#                                 XML declaration or an HTML doctype
set -e
cd "$(dirname "$0")/.."
add=0
case "$1" in
    "") ;;
    --add) add=1 ;;
    *) echo "usage: scripts/check-spdx.sh [--add]" >&2; exit 2 ;;
esac

# Tracked files of a clone; every file but the build folders otherwise.
list_files() {
    if git ls-files >/dev/null 2>&1; then
        git ls-files
    else
        find . -path './build*' -prune -o -path ./bench/node_modules -prune -o -path ./web/node_modules -prune \
            -o -path ./.git -prune -o -type f -print | sed 's|^\./||'
    fi
}

# How a comment opens and closes in this file ("open|close"); empty for
# files that take no tag.
comment_of() {
    case "$1" in
        tests/data/* | tests/fuzz/corpus/* | tests/fuzz/crashes/* | */node_modules/* | data/* | web/help/* | \
            packaging/THIRD-PARTY-NOTICES.txt | packaging/changelog | packaging/copyright) return ;;
        *.cpp | *.h | *.cc | *.c | *.hpp | *.h.in | *.cpp.in | *.ts | *.js | *.mjs) echo "//|" ;;
        CMakeLists.txt | */CMakeLists.txt | *.cmake | *.cmake.in | *.sh | *.py | *.desktop | *.dict | \
            .gitignore | */.gitignore | .gitattributes | */.gitattributes | .clang-format | packaging/lintian/*) echo "#|" ;;
        *.1.in | *.1) echo '.\"|' ;;
        *.nsi | */NSIS.template.in) echo ";|" ;;
        *.css) echo "/*| */" ;;
        *.html | *.xml | *.svg | *.md) echo "<!--| -->" ;;
        packaging/README-Windows.txt) echo "|" ;;
        *) if head -c 2 "$1" | grep -q '^#!'; then echo "#|"; fi ;;
    esac
}

licence_of() {
    case "$1" in
        *.metainfo.xml) echo "CC0-1.0" ;;
        *) echo "GPL-3.0-or-later" ;;
    esac
}

found=$(mktemp)
trap 'rm -f "$found"' EXIT
list_files | while IFS= read -r f; do
    [ -f "$f" ] || continue
    comment=$(comment_of "$f")
    [ -n "$comment" ] || continue
    tag="SPDX-License-Identifier: $(licence_of "$f")"
    head -n 5 "$f" | grep -qF "$tag" && continue
    if [ "$add" -eq 0 ]; then
        echo "$f ($tag)"
        continue
    fi
    open=${comment%%|*}
    close=${comment#*|}
    line="${open:+$open }$tag$close"
    tmp="$f.spdx-tmp"
    if head -n 1 "$f" | grep -q '^#!\|^<?xml\|^<!DOCTYPE'; then
        { head -n 1 "$f"; printf '%s\n' "$line"; tail -n +2 "$f"; } >"$tmp"
    else
        { printf '%s\n' "$line"; cat "$f"; } >"$tmp"
    fi
    # Keep the file's mode (scripts stay executable).
    chmod "$(stat -c %a "$f")" "$tmp"
    mv "$tmp" "$f"
done >"$found"
[ -s "$found" ] || exit 0
echo "no licence tag in the first lines of:" >&2
cat "$found" >&2
echo "(scripts/check-spdx.sh --add puts it in)" >&2
exit 1
