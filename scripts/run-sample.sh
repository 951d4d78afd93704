#!/bin/sh
# Sets up, builds and totalises the bundled sample log, then shows the
# status text and where the three documents went.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
BIN=${BUILD_DIR:-build}/bin
"$BIN"/velkora-cli totalize --year 2026 --call JA1ZZZ --lang en data/SAMPLE.LGD
