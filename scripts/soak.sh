#!/usr/bin/env bash
# The scripted player plays whole games one after another in one process, built with
# AddressSanitizer and UndefinedBehaviorSanitizer: no report, and the heap does not grow from
# game to game.
#   scripts/soak.sh        # 50 games
#   scripts/soak.sh 200    # 200 games
set -euo pipefail
cd "$(dirname "$0")/.."

games=${1:-50}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-asan -DSAUCER_WERROR=ON -DSAUCER_TESTS=ON -DCMAKE_BUILD_TYPE=Debug -DSAUCER_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs" --target game_tests gamedata

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
start=$(date +%s)
SAUCER_SOAK_GAMES=$games ./build-asan/game_tests --gtest_filter='Soak.*'
echo "soak: $games games in $(($(date +%s) - start)) s"
