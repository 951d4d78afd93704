#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page velkora.html (the core in WebAssembly, the front end in
# TypeScript) into build-web/ (or $WEB_BUILD_DIR): Debian's emscripten for
# the core, esbuild and TypeScript from web/package-lock.json for the rest.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=${WEB_BUILD_DIR:-build-web}
case "$OUT" in /*) ;; *) OUT="$ROOT/$OUT" ;; esac
# Debian's emscripten runs its optimiser under the system node, which finds
# its modules here.
export NODE_PATH=/usr/share/nodejs
# No browser download: the tests use the system's Chromium and Firefox.
export PUPPETEER_SKIP_DOWNLOAD=1

(cd web && { [ -d node_modules ] && [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; })

# Debian's emscripten has no expat: the reader of .adx logs gets one built here.
expat=$(./scripts/build-expat.sh wasm)
emcmake cmake -S web -B "$OUT/core" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$expat" >/dev/null
cmake --build "$OUT/core" -j"$(nproc)" --target velkora_core_web

(cd web && node texts.mjs && npx tsc -p . && node build.mjs "$OUT/core/velkora-core.js" "$OUT/velkora.html")
