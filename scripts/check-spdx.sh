#!/bin/sh
# Lists the project's source files (C++, CMake, shell, TypeScript and
# JavaScript, manual pages) that lack the licence tag
#   SPDX-License-Identifier: GPL-3.0-or-later
# in their first five lines, and fails when there is one.
#   scripts/check-spdx.sh         list them; exit 1 when any
#   scripts/check-spdx.sh --add   put the tag in as their first line (after a
#                                 "#!" line), in the file's comment style
set -e
cd "$(dirname "$0")/.."
TAG="SPDX-License-Identifier: GPL-3.0-or-later"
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
        find . -path './build*' -prune -o -path ./bench/node_modules -prune -o -path ./.git -prune -o -type f -print |
            sed 's|^\./||'
    fi
}

# The comment that starts a line in this file; empty for files that are
# not sources. Data under tests/ (golden files, fuzz inputs) is not ours to tag.
comment_of() {
    case "$1" in
        tests/data/* | tests/fuzz/corpus/* | tests/fuzz/crashes/* | */node_modules/*) return ;;
        *.cpp | *.h | *.cc | *.c | *.hpp | *.h.in | *.cpp.in | *.ts | *.js | *.mjs) echo "//" ;;
        CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh) echo "#" ;;
        *.1.in | *.1) echo '.\"' ;;
        *) if head -c 2 "$1" | grep -q '^#!'; then echo "#"; fi ;;
    esac
}

found=$(mktemp)
trap 'rm -f "$found"' EXIT
list_files | while IFS= read -r f; do
    [ -f "$f" ] || continue
    comment=$(comment_of "$f")
    [ -n "$comment" ] || continue
    head -n 5 "$f" | grep -q "$TAG" && continue
    if [ "$add" -eq 0 ]; then
        echo "$f"
        continue
    fi
    line="$comment $TAG"
    tmp="$f.spdx-tmp"
    if head -n 1 "$f" | grep -q '^#!'; then
        { head -n 1 "$f"; printf '%s\n' "$line"; tail -n +2 "$f"; } >"$tmp"
    else
        { printf '%s\n' "$line"; cat "$f"; } >"$tmp"
    fi
    # Keep the file's mode (scripts stay executable).
    chmod "$(stat -c %a "$f")" "$tmp"
    mv "$tmp" "$f"
done >"$found"
[ -s "$found" ] || exit 0
echo "no '$TAG' in the first lines of:" >&2
cat "$found" >&2
echo "(scripts/check-spdx.sh --add puts it in)" >&2
exit 1
