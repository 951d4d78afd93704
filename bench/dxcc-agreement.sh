#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Agreement of velkora-cli classify with the reading of calls straight from
# cty.dat (tools/dxcc_reading.cpp), on every non-Japanese call of MASTER.SCP:
# the share that agree on entity and on continent, and every difference with
# the rule that decided it in the reading. An exact call of cty.dat that
# ARRL.DX does not hold is marked "not in ARRL.DX": the list has room for
# only part of them.
#   bench/dxcc-agreement.sh [CTY.DAT [CALLS [ARRL.DX]]]
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
CTY=${1:-/usr/share/hamradio-files/cty.dat}
CALLS=${2:-/usr/share/hamradio-files/MASTER.SCP}
LIST=${3:-data/ARRL.DX}
cmake --build "$BUILD_DIR" --target velkora-cli dxcc_reading -j2 >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$LIST" "$WORK/ARRL.DX"

grep -v '^#' "$CALLS" | tr -d '\r' | awk 'NF' >"$WORK/all"
"$BUILD_DIR"/bin/dxcc_reading "$CTY" <"$WORK/all" | awk -F'\t' '$4 != "ja"' >"$WORK/reading"
cut -f1 "$WORK/reading" | "$BUILD_DIR"/bin/velkora-cli classify --folder "$WORK" >"$WORK/classify"

awk -F'\t' -v list="$WORK/ARRL.DX" '
    BEGIN {
        while ((getline line < list) > 0) {
            if (line ~ /^!/) continue
            split(line, f, ";")
            n = split(f[2], p, ",")
            for (i = 1; i <= n; i++)
                if (p[i] ~ /\\$/) held[substr(p[i], 1, length(p[i]) - 1)] = 1
        }
    }
    NR == FNR { entity[FNR] = $2; cont[FNR] = $3; rule[FNR] = $4; next }
    {
        calls++
        e = $2 == entity[FNR]; c = $3 == cont[FNR]
        entityOk += e; contOk += c
        if (e && c) next
        why = rule[FNR]
        if (why == "exact" && !($1 in held)) why = "exact, not in ARRL.DX"
        printf "  %-14s %-6s %-3s  reading %-6s %-3s (%s)\n", $1, $2, $3, entity[FNR], cont[FNR], why
        count[why]++
    }
    END {
        printf "%d non-Japanese calls: entity agrees on %d (%.3f %%), continent on %d (%.3f %%)\n",
               calls, entityOk, 100 * entityOk / calls, contOk, 100 * contOk / calls
        for (why in count) printf "  differences, %s: %d\n", why, count[why]
    }' "$WORK/reading" "$WORK/classify"
