#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds
# (default 30), seeded from the generated game data and the seeds kept in fuzz/seeds.
#   scripts/fuzz.sh                          # every target, 30 s each
#   scripts/fuzz.sh 3600                     # every target, an hour each, then the data sweep
#   scripts/fuzz.sh 600 record_files_fuzz    # one target
#   scripts/fuzz.sh 0 data_sweep             # the data sweep alone
#   FUZZ_RUNS=10000000 scripts/fuzz.sh 86400 # every target until 10 million executions
# A target that finds a fault leaves its input in build-fuzz/ and the script fails; the input
# then becomes a regression case in the unit tests.
#
# The longer mode (300 s or more a target) ends with the data sweep (scripts/data-sweep.py): the
# real program, built with the same sanitizers, plays a kept run on damaged copies of every data
# file, SWEEP_RUNS of them (default 1200); no run may hang or crash, and every refusal is one
# line naming the file. Its failures are kept in build-fuzz/sweep/failures.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
only=${2:-}
runs=${FUZZ_RUNS:--1}
jobs=$(nproc 2>/dev/null || echo 2)
sweep=no
if [ "$only" = data_sweep ] || { [ -z "$only" ] && [ "$seconds" -ge 300 ]; }; then
    sweep=yes
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DSAUCER_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSAUCER_FUZZ=ON -DSAUCER_TESTS=OFF >/dev/null
targets=(fuzzers gamedata)
[ $sweep = yes ] && targets+=(saucer-range)
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Seeds made from the generated data: for the record files the first byte of an input picks
# what it is.
seed_corpus() {
    local name=$1 corpus=$2 game=build-fuzz/game
    case $name in
        record_files_fuzz)
            { printf '\0'; cat "$game/bmp/range.elf"; } >"$corpus/seed-range"
            { printf '\1'; cat "$game/bmp/sprite.elf"; } >"$corpus/seed-sprites"
            { printf '\2'; cat "$game/wav/racket.elf"; } >"$corpus/seed-sounds"
            ;;
        replay_fuzz)
            # The kept recordings of whole runs.
            for run in tests/golden/*.replay; do
                cp "$run" "$corpus/seed-$(basename "$run")"
            done
            ;;
    esac
}

status=0
for target in build-fuzz/fuzz/*_fuzz; do
    name=$(basename "$target")
    [ -n "$only" ] && [ "$only" != "$name" ] && continue
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    seed_corpus "$name" "$corpus"
    args=()
    for seeds in "fuzz/seeds/$name" "fuzz/regressions/$name"; do
        [ -d "$seeds" ] && args+=("$seeds")
    done
    # A target's own dictionary where it has one, else the record files' words.
    dict=fuzz/records.dict
    [ -f "fuzz/${name%_fuzz}.dict" ] && dict=fuzz/${name%_fuzz}.dict
    # A recording's lines are all alike: its first kilobyte (a kept run cut there, which the
    # reader plays up to its last whole line) reaches every path of the reader, many times faster.
    [ "$name" = replay_fuzz ] && args+=(-max_len=1024)
    echo "== $name for ${seconds}s$([ "$runs" -ge 0 ] && echo " or $runs executions")"
    if ! "$target" "$corpus" "${args[@]}" -dict="$dict" -max_total_time="$seconds" \
        -runs="$runs" -print_final_stats=1 -artifact_prefix=build-fuzz/ \
        2>"build-fuzz/$name.log"; then
        echo "!! $name found a fault; see build-fuzz/$name.log"
        tail -40 "build-fuzz/$name.log"
        status=1
    else
        grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' "build-fuzz/$name.log"
    fi
done

if [ $sweep = yes ]; then
    echo "== data_sweep: ${SWEEP_RUNS:-1200} runs of the real program on damaged data"
    if ! /usr/bin/python3 scripts/data-sweep.py build-fuzz/saucer-range build-fuzz/game \
        --runs "${SWEEP_RUNS:-1200}" --jobs "$jobs"; then
        echo "!! the data sweep found a fault; see build-fuzz/sweep/failures"
        status=1
    fi
fi
exit $status
