#!/usr/bin/env bash
# Installs what playing needs and is missing, builds only the game and its data (no tests), and
# starts it from its game directory as the handheld's launcher would. Options go to the game
# (--fullscreen, --scale N, ...).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSAUCER_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target saucer-range gamedata

cd build/game
exec ./saucer-range "$@"
