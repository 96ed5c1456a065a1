#!/usr/bin/env bash
# Runs the real program under valgrind's memcheck on SDL's dummy drivers, driven through the
# game's states by a kept recording (by default tests/golden/menus-saves-loads.replay, which ends by
# leaving from the main menu), then the harness's scripted games through every other state. Fails
# on any invalid read or write, any use of an uninitialised value, and any definite leak at the
# recorded run's exit. Only reports from inside SDL, its compatibility layer
# and their drivers are suppressed (scripts/memcheck.supp).
#   scripts/memcheck.sh [replay-file ...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DSAUCER_WERROR=ON -DSAUCER_TESTS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target saucer-range game_tests gamedata

replays=("$@")
[ ${#replays[@]} -eq 0 ] && replays=(tests/golden/menus-saves-loads.replay)

status=0
for replay in "${replays[@]}"; do
    run=$(mktemp -d)
    cp -r build/game/. "$run/"
    log=build/memcheck-$(basename "$replay" .replay).log
    echo "== memcheck: $replay"
    if ! (cd "$run" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --track-origins=yes \
        --suppressions="$root/scripts/memcheck.supp" --gen-suppressions=all \
        ./saucer-range --replay "$root/$replay") >"$log" 2>&1; then
        echo "!! memcheck found errors in the run of $replay; see $log"
        grep -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|.*definitely lost)' "$log" |
            head -20 || true
        status=1
    fi
    grep -E 'ERROR SUMMARY|definitely lost' "$log" || true
    rm -rf "$run"
done
# The states the recording does not reach (wave ends, the mother ship from arrival to defeat, the
# abduction, the victory, the name entry, the news) through the harness's scripted games, every
# read, write and value checked. Leaks are left to the recorded run above: the harness starts the
# game many times in one process without its way out. The test program replaces operator new to
# count a frame's allocations, which valgrind takes for mismatched frees; those are not checked.
if [ $# -eq 0 ]; then
    log=build/memcheck-scripted-games.log
    echo "== memcheck: scripted games through every state"
    if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=memcheck --error-exitcode=99 \
        --leak-check=no --show-mismatched-frees=no --track-origins=yes --suppressions="$root/scripts/memcheck.supp" \
        ./build/game_tests --gtest_filter='MotherShipGameEnd.*:MotherShipLevel.*/GameData:ScreensTest.*:TopTenScreens.TheNewsShowsTheHelpPageThenTheTable' \
        >"$log" 2>&1; then
        echo "!! memcheck found errors in the scripted games; see $log"
        grep -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall)|FAILED' "$log" | head -20 || true
        status=1
    fi
    grep -E 'ERROR SUMMARY|tests? ran|PASSED' "$log" || true
fi
exit $status
