#!/usr/bin/env bash
# Measures what the frame benchmarks do not: the start-up time up to the brand picture, the CPU
# that a screen waiting for a button uses, and the peak memory of a whole scripted game.
#
#   scripts/measure.sh [BUILD_DIR]   (default: build, a Release build with the tests)
#
# The game runs on SDL's dummy video and audio drivers from BUILD_DIR/game.
#  - Start-up: strace (with seccomp, so only the traced calls stop the game) stamps the launch
#    (execve) and the first sleep of the main thread after bmp/brand.png was read: the
#    half-second pause that the brand picture's wait begins with, once the picture is on the
#    screen and the sounds, font, range and sprites are loaded.
#  - Waiting screen: the game's utime + stime from /proc over 10 s while the brand picture waits,
#    from 3 s after the start: once its sound has ended and the sound device rests.
#  - Peak memory: /usr/bin/time's maximum resident set size of the test that plays a whole game
#    through the menus, the five waves and to the mother ship (FiveWaves), and of the test that
#    beats the mother ship three times over, one game after the other (MotherShipLevel).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game_dir="$PWD/$build/game"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
ln -s "$game_dir/bmp" "$run_dir/bmp"
ln -s "$game_dir/wav" "$run_dir/wav"
cd "$run_dir"

echo "start-up to the brand picture (5 runs, ms):"
for run in 1 2 3 4 5; do
    rm -f trace.txt
    strace -f --seccomp-bpf -ttt -e trace=execve,openat,nanosleep,clock_nanosleep -o trace.txt \
        "$game_dir/saucer-range" >/dev/null 2>&1 &
    tracer=$!
    sleep 1.5
    # The game (strace's child) takes its way out on SIGTERM; strace then ends with it. Killing
    # strace instead would leave the game running on its own.
    pkill -TERM -P "$tracer" 2>/dev/null || true
    wait "$tracer" 2>/dev/null || true
    main=$(awk 'NR == 1 { print $1 }' trace.txt)
    awk -v main="$main" '
        $1 == main && /execve\(/ && !start { start = $2 }
        $1 == main && /bmp\/brand.png/ { brand = 1 }
        $1 == main && brand && /nanosleep\(/ { printf "  %.1f\n", ($2 - start) * 1000; exit }
    ' trace.txt
done

echo "CPU of a screen waiting for a button, over 10 s:"
"$game_dir/saucer-range" >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
threads=$(ls "/proc/$pid/task" | wc -l)
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v n="$threads" \
    'BEGIN { printf "  %.2f%% of a core (%d threads)\n", 100 * t / hz / 10, n }'

cd - >/dev/null
echo "peak memory of a whole scripted game:"
for filter in 'FiveWaves.*' 'OnEachDataSet/MotherShipLevel.TheScriptedPlayerBeatsTheShipOnThreeSeeds/*'; do
    /usr/bin/time -v "$build/game_tests" --gtest_filter="$filter" 2>"$run_dir/time.txt" >/dev/null
    awk -v f="$filter" '/Maximum resident set size/ { printf "  %s: %.1f MB\n", f, $6 / 1024 }' \
        "$run_dir/time.txt"
done
