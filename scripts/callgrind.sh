#!/usr/bin/env bash
# Counts the instructions of a 600-frame replay of the busiest saucer wave under callgrind and
# compares them with the baseline kept in bench/callgrind-baseline.txt.
#
#   scripts/callgrind.sh            count and compare
#   scripts/callgrind.sh --update   count and make the count the new baseline
#   scripts/callgrind.sh --record   record the replay anew (after a change that moves the polls)
#
# The replay prints a digest of the world after its frames; a digest that differs from the
# baseline's means the replay no longer plays the same frames, and the counts cannot be compared.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --test

replay=bench/wave-600.replay
baseline=bench/callgrind-baseline.txt

cmake -S . -B build-bench -DSAUCER_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DSAUCER_BENCH=ON -DSAUCER_TESTS=OFF >/dev/null
cmake --build build-bench -j2 --target replay_count >/dev/null
driver=build-bench/bench/replay_count

if [ "${1:-}" = "--record" ]; then
    for seed in $(seq 1 50); do
        if "$driver" --record "$PWD/$replay" "$seed" 2>/dev/null; then break; fi
    done
    echo "recorded $replay; run scripts/callgrind.sh --update to take its baseline"
    exit 0
fi

out="$PWD/build-bench/callgrind.out"
summary=$(valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
    "$driver" --replay "$PWD/$replay" 2>/dev/null)
instructions=$(awk '/^(summary|totals):/ { print $2; exit }' "$out")
digest=$(sed -n 's/.*world digest \([0-9a-f]*\).*/\1/p' <<<"$summary")
echo "$summary"
echo "instructions of the 600 passes: $instructions"

if [ "${1:-}" = "--update" ]; then
    printf 'instructions %s\ndigest %s\n' "$instructions" "$digest" >"$baseline"
    echo "baseline updated: $baseline"
    exit 0
fi

base_instructions=$(awk '$1 == "instructions" { print $2 }' "$baseline")
base_digest=$(awk '$1 == "digest" { print $2 }' "$baseline")
if [ "$digest" != "$base_digest" ]; then
    echo "the replay played other frames than the baseline's (digest $digest, baseline $base_digest)"
    exit 1
fi
awk -v now="$instructions" -v base="$base_instructions" 'BEGIN {
    printf "baseline: %.0f instructions; now %.3f of it (%+.1f%%)\n", base, now / base, 100 * (now - base) / base
}'
