#!/bin/sh
# Sets up and builds VELKORA, then shows it on the bundled sample log: with a
# display, the desktop program starts with the sample loaded; without one,
# velkora-cli totalises it and prints the status text and where the three
# documents went.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
BIN=${BUILD_DIR:-build}/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$BIN/velkora" ]; then
    # The sample is JA1ZZZ's log; a first run has no call sign set yet.
    [ -f "$BIN/VELKORA.ini" ] || printf '[Define]\r\nCall=JA1ZZZ\r\n' >"$BIN/VELKORA.ini"
    echo "Starting $BIN/velkora with data/SAMPLE.LGD loaded."
    exec "$BIN/velkora" data/SAMPLE.LGD
fi
"$BIN"/velkora-cli totalize --year 2026 --call JA1ZZZ --lang en data/SAMPLE.LGD
echo
echo "No display here. On a desktop, the window starts with: $BIN/velkora data/SAMPLE.LGD"
