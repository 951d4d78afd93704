#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Import benchmark (not a test). Generates N-QSO foreign logs (default
# 100,000), times `velkora-cli convert` on the ADIF, LOG200 and Turbo HAMLOG
# versions (QSOs read per second, peak memory), and times the npm registry's
# ADIF parsers on the same ADIF file in the same run, for a ratio.
#
#   bench/import/run.sh            # builds a Release velkora-cli in build-bench/
#   VELKORA_CLI=path/to/velkora-cli N=20000 RUNS=5 bench/import/run.sh
#
# Needs node and npm (the comparison parsers go into bench/node_modules) and
# GNU time (/usr/bin/time) for the peak memory.
set -e
cd "$(dirname "$0")/../.."
N=${N:-100000}
RUNS=${RUNS:-3}
BUILD_DIR=${BUILD_DIR:-build-bench}
OUT=bench/out/import
CLI=${VELKORA_CLI:-}

if [ -z "$CLI" ]; then
    echo "building velkora-cli (Release) in $BUILD_DIR ..."
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELKORA_BUILD_TESTS=OFF >/dev/null
    cmake --build "$BUILD_DIR" --target velkora-cli -j"$(nproc)" >/dev/null
    CLI=$BUILD_DIR/bin/velkora-cli
fi
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 1; }

echo "installing the comparison parsers into bench/node_modules ..."
npm install --prefix bench --no-audit --no-fund --no-package-lock --silent

node bench/import/make-logs.js "$OUT" "$N"

# measure LABEL COMMAND...: best wall time of RUNS runs and the peak RSS of
# that run; sets SECONDS_BEST and RSS_KB, prints the command's last output.
measure() {
    label=$1
    shift
    SECONDS_BEST=""
    RSS_KB=""
    i=0
    while [ $i -lt "$RUNS" ]; do
        start=$(date +%s%N)
        /usr/bin/time -v -o "$OUT/time.txt" "$@" >"$OUT/last.txt" 2>&1
        end=$(date +%s%N)
        s=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
        if [ -z "$SECONDS_BEST" ] || awk -v a="$s" -v b="$SECONDS_BEST" 'BEGIN { exit !(a < b) }'; then
            SECONDS_BEST=$s
            RSS_KB=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$OUT/time.txt")
        fi
        i=$((i + 1))
    done
    printf '%-32s %9s s  %9s QSOs/s  %7s MB peak   (%s)\n' "$label" "$SECONDS_BEST" \
        "$(awk -v n="$N" -v s="$SECONDS_BEST" 'BEGIN { printf "%.0f", n / s }')" \
        "$(awk -v k="$RSS_KB" 'BEGIN { printf "%.1f", k / 1024 }')" "$(tail -n 1 "$OUT/last.txt")"
}

echo
echo "$N QSOs per file, best of $RUNS runs (process start included)"
# The first conversion creates each output log; later ones replace its
# records (a missing log costs its creation a fixed wait of one second).
for f in qso.adi qso.l2 qso.dbs; do
    "$CLI" convert --force "$OUT/$f" "$OUT/$f.lgd" >/dev/null
done

measure "velkora-cli convert ADIF" "$CLI" convert --force "$OUT/qso.adi" "$OUT/qso.adi.lgd"
ours=$SECONDS_BEST
best_npm=""
best_name=""
for parser in adif-parser-ts tcadif; do
    measure "npm $parser (parse only)" node bench/import/adif-node.js "$parser" "$OUT/qso.adi"
    if [ -z "$best_npm" ] || awk -v a="$SECONDS_BEST" -v b="$best_npm" 'BEGIN { exit !(a < b) }'; then
        best_npm=$SECONDS_BEST
        best_name=$parser
    fi
done
measure "velkora-cli convert LOG200" "$CLI" convert --force "$OUT/qso.l2" "$OUT/qso.l2.lgd"
measure "velkora-cli convert HAMLOG" "$CLI" convert --force "$OUT/qso.dbs" "$OUT/qso.dbs.lgd"

echo
awk -v a="$ours" -v b="$best_npm" -v name="$best_name" 'BEGIN {
    printf "ADIF: velkora-cli convert (read, convert and write the TARNO log) takes %.3f of the time of %s\n", a / b, name
    printf "      (the fastest npm parser here, which only parses): %.1f times as fast\n", b / a
}'
