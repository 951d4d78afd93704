#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A Windows user's first contact with VELKORA, under wine:
# - the cmd.exe lines of README-Windows.txt, as written, on the zip extracted
#   to C:\VELKORA as it says;
# - the installer: it asks for no administrator rights and writes no
#   machine-wide key, installs silently (/S /D=) into a folder with a
#   Japanese name the files of the zip, the Start-menu entries and the
#   uninstall entry; the installed velkora-cli.exe writes the Linux
#   program's documents; the uninstaller removes what the installer put
#   there and leaves the user's files, there and in %APPDATA%\velkora.
#   scripts/check-windows-installer.sh MINGW_BUILD_DIR LINUX_BUILD_DIR
# WINEPREFIX and the other wine settings come from the caller.
set -e
MINGW=$1
LINUX=$2
ZIP=$(ls "$MINGW"/velkora-*-win64.zip)
SETUP=$(ls "$MINGW"/velkora-*-win64-setup.exe)
version=$(basename "$ZIP" | sed 's/^velkora-\(.*\)-win64\.zip$/\1/')
NSI="$MINGW/_CPack_Packages/win64/NSIS/project.nsi"
LINUX_CLI="$PWD/$LINUX/bin/velkora-cli"
[ -x "$LINUX_CLI" ] || { echo "no Linux velkora-cli in $LINUX/bin" >&2; exit 1; }
# Wine would copy the Start-menu entries into this machine's desktop menu.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"

c="$WINEPREFIX/drive_c"
user=$(echo "$c"/users/*/AppData/Roaming)
[ -d "$user" ] || { echo "no user profile in the wine prefix" >&2; exit 1; }
start_menu="$user/Microsoft/Windows/Start Menu/Programs"
page="$start_menu/VELKORA.lnk"
prompt="$start_menu/VELKORA command prompt.lnk"
per_user="$user/velkora"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\VELKORA'
inst_win='C:\VELKORA試験\ヴェルコラ'
inst="$c/VELKORA試験/ヴェルコラ"
work=$(mktemp -d)
cleanup() {
    rm -rf "$work" "$c/VELKORA" "$c/logs" "$c/VELKORA試験" "$c/readme.cmd" "$c/key.reg" "$per_user/left-by-check.txt"
    rmdir "$per_user" 2>/dev/null || true
}
trap cleanup EXIT
rm -rf "$c/VELKORA" "$c/logs" "$c/VELKORA試験"

failures=0
fail() {
    echo "FAIL $*" >&2
    failures=$((failures + 1))
}
# Whether file $1 holds text $2 in UTF-16.
holds_utf16() {
    od -An -tx1 -v "$1" | tr -d ' \n' |
        grep -q "$(printf %s "$2" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -d ' \n')"
}
files="velkora-cli.exe velkora.html ARRL.DX ARRL.DX.license VELKORA.TXT EVELKORA.TXT README-Windows.txt LICENSE.txt
THIRD-PARTY-NOTICES.txt"

# The README's cmd.exe lines, each stopping the batch when it fails (wine's
# cmd.exe takes "||" for "always"), on the log its example names.
mkdir -p "$c/VELKORA" "$c/logs" "$work/linux"
unzip -q "$ZIP" -d "$c/VELKORA"
cp tests/data/adif-real-export/export.adi "$c/logs/2025 contest.adi"
{
    printf '@echo off\r\n'
    unzip -p "$ZIP" README-Windows.txt | tr -d '\r' |
        sed -n '/^From cmd.exe/,/^$/s/^    \(.*\)/\1\r\nif errorlevel 1 exit \/b 1\r/p'
} >"$c/readme.cmd"
grep -q velkora-cli "$c/readme.cmd" || fail "README-Windows.txt: no velkora-cli line under \"From cmd.exe\""
(cd "$c" && wine cmd /c 'C:\readme.cmd' >"$work/readme.out" 2>&1) ||
    { fail "README-Windows.txt's cmd.exe lines"; cat "$work/readme.out" >&2; }
for f in VELKORA.ini JA1ZZZ.txt JA1ZZZ.sum JA1ZZZ.ana; do
    [ -f "$c/VELKORA/$f" ] || fail "README-Windows.txt's cmd.exe lines made no C:\\VELKORA\\$f"
done
[ "$failures" = 0 ] && echo "ok   README-Windows.txt's cmd.exe lines on the zip in C:\\VELKORA"

# The rights it asks for: wine would not refuse a machine-wide write.
grep -q '^RequestExecutionLevel user$' "$NSI" || fail "the installer asks for more than a user's rights"
grep -Ei '^[[:space:]]*(WriteReg|DeleteReg)' "$NSI" |
    grep -Eiv '^[[:space:]]*[a-z]+[[:space:]]+(HKCU|HKEY_CURRENT_USER)[[:space:]]' &&
    fail "the installer writes a key outside HKCU"
grep -qi 'SetShellVarContext[[:space:]]*all' "$NSI" && fail "the installer uses the all-users folders"
# shellcheck disable=SC2016,SC1003 # NSIS's $ and \, not the shell's
grep -q '^InstallDir "$LOCALAPPDATA\\Programs\\' "$NSI" ||
    fail "the installer's folder is not in the user's %LOCALAPPDATA%\\Programs"

# Nothing left by an earlier run may stand in for what this one installs.
wine reg delete "HKCU\\$key" /f >/dev/null 2>&1 || true
wine reg delete "HKLM\\$key" /f >/dev/null 2>&1 || true
rm -f "$page" "$prompt"
wine "$SETUP" /S "/D=$inst_win" || fail "the silent install: exit $?"
# velkora-cli.exe differs from the zip's by the time stamp that stripping
# puts in; its documents below show it is the program.
for f in $files; do
    [ "$f" = velkora-cli.exe ] && [ -f "$inst/$f" ] && continue
    unzip -p "$ZIP" "$f" | cmp -s - "$inst/$f" || fail "installed $f is not the zip's"
done
[ -f "$inst/Uninstall.exe" ] || fail "no Uninstall.exe"
# A shortcut keeps its target's name in ANSI (a Japanese folder's is lost
# there), its arguments and working folder (the program folder) in UTF-16.
{ grep -aq '\\velkora\.html' "$page" && holds_utf16 "$page" "$inst_win"; } ||
    fail "no Start-menu entry VELKORA for the page"
{ grep -aq '\\cmd\.exe' "$prompt" && holds_utf16 "$prompt" '/K velkora-cli' && holds_utf16 "$prompt" "$inst_win"; } ||
    fail "no Start-menu entry VELKORA command prompt in the program folder"
wine reg export "HKCU\\$key" 'C:\key.reg' /y >/dev/null 2>&1 || fail "no uninstall entry in HKCU"
# A .reg file writes \ as \\ and " as \".
esc=$(printf %s "$inst_win" | sed 's/\\/\\\\/g')
uninstall="\\\"$esc\\\\Uninstall.exe\\\""
for value in '"DisplayName"="VELKORA"' "\"DisplayVersion\"=\"$version\"" '"Publisher"="' \
    "\"InstallLocation\"=\"$esc\"" "\"UninstallString\"=\"$uninstall\"" "\"QuietUninstallString\"=\"$uninstall /S\"" \
    '"NoModify"=dword:00000001' '"NoRepair"=dword:00000001'; do
    iconv -f UTF-16 -t UTF-8 "$c/key.reg" 2>/dev/null | grep -qF "$value" || fail "the uninstall entry lacks $value"
done
wine reg query "HKLM\\$key" >/dev/null 2>&1 && fail "an uninstall entry in HKLM"
[ "$failures" = 0 ] && echo "ok   the silent install into $inst_win"

# The installed program, run as from its command prompt, and the Linux one.
linux() { "$LINUX_CLI" "$@" >/dev/null 2>&1 || fail "Linux velkora-cli $1: exit $?"; }
installed() {
    (cd "$inst" && wine ./velkora-cli.exe "$@" >/dev/null 2>"$work/w.err") ||
        { fail "installed velkora-cli $1: exit $?"; cat "$work/w.err" >&2; }
}
cp data/SAMPLE.LGD "$c/logs/SAMPLE.LGD"
cp data/ARRL.DX "$work/linux/"
linux setup --folder "$work/linux" --call JA1ZZZ --name "Taro Yamada" --section J --lang en
installed setup --call JA1ZZZ --name "Taro Yamada" --section J --lang en
linux totalize --folder "$work/linux" --year 2026 --lang en --date 2026-09-02 data/SAMPLE.LGD
installed totalize --year 2026 --lang en --date 2026-09-02 'C:\logs\SAMPLE.LGD'
for doc in JA1ZZZ.txt JA1ZZZ.sum JA1ZZZ.ana; do
    cmp -s "$work/linux/$doc" "$inst/$doc" || fail "the installed program's $doc differs from the Linux program's"
done

# The uninstaller returns at once and removes from a copy of itself: wait
# for it to delete itself, its last file.
mkdir -p "$per_user"
echo mine >"$per_user/left-by-check.txt"
wine "$inst/Uninstall.exe" /S || fail "the silent uninstall: exit $?"
i=0
while [ -e "$inst/Uninstall.exe" ] && [ $i -lt 300 ]; do
    sleep 0.2
    i=$((i + 1))
done
for f in $files Uninstall.exe; do
    [ ! -e "$inst/$f" ] || fail "the uninstaller left $f"
done
for f in VELKORA.ini JA1ZZZ.txt JA1ZZZ.sum JA1ZZZ.ana; do
    [ -f "$inst/$f" ] || fail "the uninstaller removed the user's $f"
done
[ -f "$per_user/left-by-check.txt" ] || fail "the uninstaller touched %APPDATA%\\velkora"
for f in "$page" "$prompt"; do
    [ ! -e "$f" ] || fail "the uninstaller left the Start-menu entry $(basename "$f" .lnk)"
done
wine reg query "HKCU\\$key" >/dev/null 2>&1 && fail "the uninstaller left the uninstall entry"

[ "$failures" = 0 ] || { echo "$failures check(s) of the Windows installer failed" >&2; exit 1; }
echo "the installer installs per user, gives the Linux program's bytes and uninstalls cleanly"
