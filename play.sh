#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it from its game directory
# as the handheld's launcher would.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"

cd build/game
exec ./saucer-range "$@"
