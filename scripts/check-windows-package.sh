#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Unzips the Windows package into a program folder with a Japanese name and
# runs the velkora-cli.exe in it under wine the way a user would: setup with
# Japanese text, totalize in both languages, a log with a Japanese path,
# convert, convert --force and correct. Every file it writes must hold the
# bytes the Linux velkora-cli writes for the same commands.
#   scripts/check-windows-package.sh MINGW_BUILD_DIR LINUX_BUILD_DIR
# WINEPREFIX and the other wine settings come from the caller.
set -e
MINGW=$1
LINUX=$2
ZIP=$(ls "$MINGW"/velkora-*-win64.zip)
LINUX_CLI="$PWD/$LINUX/bin/velkora-cli"
[ -x "$LINUX_CLI" ] || { echo "no Linux velkora-cli in $LINUX/bin" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
win="$work/ヴェルコラ"      # the unzipped program: its folder is the program folder
lin="$work/linux"           # the Linux program's folder (--folder)
logs="$work/ログ フォルダ"  # the user's logs
mkdir -p "$win" "$lin" "$logs"
# The files at the zip's top, extracted into a folder as README-Windows.txt says.
unzip -q "$ZIP" -d "$win"
for f in velkora-cli.exe velkora.html ARRL.DX ARRL.DX.license VELKORA.TXT EVELKORA.TXT README-Windows.txt LICENSE.txt \
    THIRD-PARTY-NOTICES.txt; do
    [ -f "$win/$f" ] || { echo "the package lacks $f at its top" >&2; exit 1; }
done
# velkora-cli.exe holds the mingw-w64 runtime, winpthreads and the GCC
# runtime (linked -static): their notices go with it.
for piece in winpthreads mingw-w64 "GCC Runtime Library Exception"; do
    grep -q "$piece" "$win/THIRD-PARTY-NOTICES.txt" ||
        { echo "THIRD-PARTY-NOTICES.txt does not name $piece" >&2; exit 1; }
done
# The texts as Windows' editors want them: CR LF, and UTF-8 with its BOM.
for f in README-Windows.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    [ "$(grep -c "$(printf '\r')\$" "$win/$f")" = "$(wc -l <"$win/$f")" ] ||
        { echo "$f has lines that do not end in CR LF" >&2; exit 1; }
done
[ "$(head -c 3 "$win/README-Windows.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    { echo "README-Windows.txt has no UTF-8 BOM" >&2; exit 1; }
cp data/ARRL.DX "$lin/"
cp data/SAMPLE.LGD "$logs/サンプル ログ.LGD"
cp tests/data/adif-real-export/export.adi "$logs/export.adi"

failures=0
# Runs one command on both sides (Linux with --folder after the command
# name where it takes one) and checks the exit codes agree.
both() {
    folder=$1; shift
    cmd=$1; shift
    if [ "$folder" = yes ]; then
        set +e; "$LINUX_CLI" "$cmd" --folder "$lin" "$@" >"$work/l.out" 2>"$work/l.err"; l=$?
        (cd "$win" && wine ./velkora-cli.exe "$cmd" "$@" >"$work/w.out" 2>"$work/w.err"); w=$?; set -e
    else
        set +e; "$LINUX_CLI" "$cmd" "$@" >"$work/l.out" 2>"$work/l.err"; l=$?
        (cd "$win" && wine ./velkora-cli.exe "$cmd" "$@" >"$work/w.out" 2>"$work/w.err"); w=$?; set -e
    fi
    if [ "$l" != "$w" ]; then
        echo "FAIL $cmd $*: exit $l on Linux, $w on Windows" >&2
        cat "$work/w.err" >&2
        failures=$((failures + 1))
    fi
}
same() { # what, linux file, windows file
    if cmp -s "$2" "$3"; then
        echo "ok   $1"
    else
        echo "FAIL $1: $3 differs from the Linux program's" >&2
        failures=$((failures + 1))
    fi
}

both yes setup --call ja1zzz --name "山田 太郎" --address "東京都千代田区" --section J --lang ja
# The file dialog's first folder differs by design: the home folder on
# Linux, C:\VIDRALO on Windows.
grep -av '^Log=' "$lin/VELKORA.ini" >"$work/linux.ini"
grep -av '^Log=' "$win/VELKORA.ini" >"$work/windows.ini"
same "setup with Japanese text: VELKORA.ini (but the log folder)" "$work/linux.ini" "$work/windows.ini"
for lang in en ja; do
    both yes totalize --year 2026 --lang $lang --date 2026-09-02 "$logs/サンプル ログ.LGD"
    for doc in JA1ZZZ.txt JA1ZZZ.sum JA1ZZZ.ana; do
        same "totalize --lang $lang, a Japanese log path: $doc" "$lin/$doc" "$win/$doc"
    done
done
"$LINUX_CLI" convert "$logs/export.adi" "$work/linux.lgd" >/dev/null 2>&1
win_run() { (cd "$win" && wine ./velkora-cli.exe "$@" >/dev/null 2>"$work/w.err") || {
    echo "FAIL $*: exit $? on Windows" >&2; cat "$work/w.err" >&2; failures=$((failures + 1)); }; }
win_run convert "$logs/export.adi" "$logs/変換.lgd"
same "convert" "$work/linux.lgd" "$logs/変換.lgd"
# An .adx gives the log the Linux program makes of the same QSOs in .adi.
"$LINUX_CLI" convert tests/data/adx-same-qsos/log.adi "$work/linux-adi.lgd" >/dev/null 2>&1
cp tests/data/adx-same-qsos/log.adx "$logs/交信.adx"
win_run convert "$logs/交信.adx" "$logs/交信.lgd"
same "convert an .adx" "$work/linux-adi.lgd" "$logs/交信.lgd"
cp "$logs/サンプル ログ.LGD" "$work/linux.lgd"
"$LINUX_CLI" convert --force "$logs/export.adi" "$work/linux.lgd" >/dev/null 2>&1
cp "$logs/サンプル ログ.LGD" "$logs/変換.lgd"
win_run convert --force "$logs/export.adi" "$logs/変換.lgd"
same "convert --force over a log" "$work/linux.lgd" "$logs/変換.lgd"

cp "$logs/サンプル ログ.LGD" "$lin/corrected.lgd"
cp "$logs/サンプル ログ.LGD" "$logs/訂正.lgd"
set +e
"$LINUX_CLI" correct --folder "$lin" --year 2026 --lang en --date 2026-09-02 "$lin/corrected.lgd" W6GHI KH6 OC \
    >/dev/null 2>&1; l=$?
(cd "$win" && wine ./velkora-cli.exe correct --year 2026 --lang en --date 2026-09-02 "$logs/訂正.lgd" W6GHI KH6 OC \
    >/dev/null 2>"$work/w.err"); w=$?
set -e
[ "$l" = "$w" ] || { echo "FAIL correct: exit $l on Linux, $w on Windows" >&2; cat "$work/w.err" >&2; failures=$((failures + 1)); }
same "correct: the log" "$lin/corrected.lgd" "$logs/訂正.lgd"
for doc in JA1ZZZ.txt JA1ZZZ.sum JA1ZZZ.ana; do
    same "correct: $doc" "$lin/$doc" "$win/$doc"
done
[ ! -e "$win/KIRPA.\$\$\$" ] || { echo "FAIL the working log was left in the program folder" >&2; failures=$((failures + 1)); }

[ "$failures" = 0 ] || { echo "$failures check(s) of the Windows package failed" >&2; exit 1; }
echo "the Windows package gives the Linux program's bytes"
