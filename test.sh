#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once on the release build, then again
# with AddressSanitizer and UndefinedBehaviorSanitizer, then a recorded run under valgrind, then
# the core and the whole game on ARM under qemu-user, then every fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSAUCER_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j"$jobs" --output-on-failure

# The real program driven by a kept recording under valgrind's memcheck.
./scripts/memcheck.sh

# The SDL-free core on 32-bit ARM and on the handheld's ARMv4T without a floating-point unit,
# then the whole game on armhf and arm64 playing every kept run, all under qemu-user.
./scripts/arm-check.sh armhf
./scripts/arm-check.sh armv4t
./scripts/arm-play.sh armhf
./scripts/arm-play.sh arm64

# Every fuzz target for a short, bounded time (scripts/fuzz.sh runs them for longer).
./scripts/fuzz.sh "${FUZZ_SECONDS:-30}"

echo "All tests passed."
