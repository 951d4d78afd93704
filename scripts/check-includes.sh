#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A layer's headers under src/<layer>/internal/ are for that layer alone
# (and its own tests): the compiler cannot tell, since every layer's
# headers lie under the one include folder src/. Lists every file that
# includes another layer's internal header; exit 1 when there is any.
set -e
cd "$(dirname "$0")/.."
found=0
for dir in src/*/internal; do
    [ -d "$dir" ] || continue
    layer=$(basename "$(dirname "$dir")")
    hits=$(grep -rn --include='*.h' --include='*.cpp' -e "#include \"$layer/internal/" -e "#include <$layer/internal/" src web/core bench tests tools \
        | grep -v -e "^src/$layer/" -e "^tests/$layer/" || true)
    if [ -n "$hits" ]; then
        echo "$hits"
        found=1
    fi
done
if [ "$found" = 1 ]; then
    echo "these files include a header that is internal to another layer" >&2
    exit 1
fi
