#!/usr/bin/env bash
# Records the kept runs in tests/golden again: each run's seed and pad events, and a digest of
# the world and a checksum of the screen every 100 loop passes. Run it only after a deliberate
# change of the rules, the drawing or the generated game data, and look at what changed before
# committing the new recordings.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DSAUCER_WERROR=ON -DSAUCER_TESTS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target game_tests gamedata saucer-range
./build/game_tests --gtest_also_run_disabled_tests --gtest_filter='GoldenReplays.DISABLED_RecordAll'
./build/game_tests --gtest_filter='GoldenReplays.*'
scripts/verify-golden.sh build/game
git status --short tests/golden
