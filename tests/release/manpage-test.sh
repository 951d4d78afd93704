#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages format without a warning from man/groff (as lintian
# checks them), velkora-cli(1) names every command and option that
# velkora-cli --help lists and no other, and each command's synopsis there
# has the options of that command's --help.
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
cli=$build/bin/velkora-cli
words=$("$cli" --help | grep -o -e '--[a-z-]*' -e '^  velkora-cli [a-z-]*' | sed 's/^  velkora-cli //' | sort -u)
for word in $words; do
    source=$(printf '%s' "$word" | sed 's/-/\\\\-/g')
    grep -q -e "$source" "$page" || { echo "velkora-cli(1) does not name $word"; fail=1; }
done

# The other way: every option the page names is in the top-level help.
help=$("$cli" --help)
# An option in the page's source: \- for each -, as in \-\-no\-such.
option_words() { grep -oE -e '\\-\\-[a-z]+(\\-[a-z]+)*' -e '\\-h\b' | sed 's/\\-/-/g' | sort -u; }
for option in $(option_words <"$page"); do
    printf '%s\n' "$help" | grep -q -e "$option\\b" || { echo "velkora-cli --help does not name $option"; fail=1; }
done

# Each command's block of the page's SYNOPSIS names the options its --help
# names, neither more nor fewer.
block() { # COMMAND: the lines of that command's synopsis
    awk -v c="$1" '
        /^\.SY velkora-cli$/ { inblock = 1; name = ""; next }
        /^\.YS/ { inblock = 0; next }
        inblock && name == "" { name = ($1 == ".B") ? $2 : "-"; gsub(/\\-/, "-", name); next }
        inblock && name == c { print }' "$page"
}
commands=$(printf '%s\n' "$help" | sed -n 's/^  velkora-cli \([a-z-]*\).*/\1/p')
for command in $commands; do
    in_page=$(block "$command" | option_words | tr '\n' ' ')
    in_help=$("$cli" "$command" --help | grep -o -e '--[a-z][a-z-]*' | sort -u | tr '\n' ' ')
    [ -n "$(block "$command")" ] || { echo "velkora-cli(1) has no synopsis of $command"; fail=1; }
    [ "$in_page" = "$in_help" ] ||
        { echo "$command: velkora-cli(1) names [ $in_page], $command --help [ $in_help]"; fail=1; }
done
[ "$fail" -eq 0 ] && echo "manual pages clean; velkora-cli(1) names:" $words "and each command's options"
exit "$fail"
