#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages format without a warning from man/groff (as lintian
# checks them), and velkora-cli(1) names every command and option that
# velkora-cli --help lists.
# Usage: manpage-test.sh BUILD_DIR
set -eu
build=$1
fail=0
for page in "$build"/man/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page:"
        echo "$warnings"
        fail=1
    fi
done

# Words as the page's source writes them: "-" is "\-" there.
page=$build/man/velkora-cli.1
words=$("$build/bin/velkora-cli" --help | grep -o -e '--[a-z-]*' -e '^  velkora-cli [a-z-]*' | sed 's/^  velkora-cli //' | sort -u)
for word in $words; do
    source=$(printf '%s' "$word" | sed 's/-/\\\\-/g')
    grep -q -e "$source" "$page" || { echo "velkora-cli(1) does not name $word"; fail=1; }
done
[ "$fail" -eq 0 ] && echo "manual pages clean; velkora-cli(1) names:" $words
exit "$fail"
