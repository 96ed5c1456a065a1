#!/usr/bin/env bash
# Builds the frame benchmarks in Release (build-bench/) and prints one table: each case as time
# per run (processor time, median of 5 repetitions) and as a ratio to one full-screen picture
# blit measured in the same run.
# Extra arguments go to the benchmark (e.g. --benchmark_filter=Wave).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --test

cmake -S . -B build-bench -DSAUCER_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DSAUCER_BENCH=ON -DSAUCER_TESTS=OFF >/dev/null
cmake --build build-bench -j2 --target saucer_bench >/dev/null

results="$PWD/build-bench/bench-results.json"
log="$PWD/build-bench/bench-log.txt"
if ! ./build-bench/bench/saucer_bench --benchmark_out="$results" --benchmark_out_format=json \
    --benchmark_min_time=0.2 --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@" >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
python3 bench/print_table.py "$results"
