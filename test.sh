#!/usr/bin/env bash
# Installs what is missing for testing, builds with warnings as errors, and runs every test: once
# on the release build, then again with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# handheld's own build's checks, then a recorded run under valgrind, then the core and the whole
# game on ARM under qemu-user with the handheld packages, then the browser build, then every fuzz
# target briefly.
set -euo pipefail
cd "$(dirname "$0")"

# Each stage's wall time, listed at the end (docs/TESTING.md keeps the figures).
timings=()
stage_name=""
stage_start=$SECONDS
stage() {
    [ -z "$stage_name" ] || timings+=("$(printf '%5d s  %s' $((SECONDS - stage_start)) "$stage_name")")
    stage_name=$1
    stage_start=$SECONDS
}

stage "install what is missing"
./scripts/install-deps.sh --test

jobs=$(nproc 2>/dev/null || echo 2)

stage "release build and its tests"
cmake -S . -B build -DSAUCER_WERROR=ON -DSAUCER_TESTS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

stage "sanitized build and its tests"
cmake -S . -B build-asan -DSAUCER_WERROR=ON -DSAUCER_TESTS=ON -DCMAKE_BUILD_TYPE=Debug -DSAUCER_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j"$jobs" --output-on-failure

stage "the GP2X's own build and its checks"
# The handheld's own build, natively: it runs where its launcher starts it, with no per-user
# game directory, and reads the pad in the menus and the name entry as the desktop's build does.
cmake -S . -B build-handheld-check -DSAUCER_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DSAUCER_HANDHELD=ON \
    -DSAUCER_TESTS=ON >/dev/null
cmake --build build-handheld-check -j"$jobs" --target handheld_package pad_tests
./scripts/check-handheld-package.sh build-handheld-check/handheld/saucer-range
./scripts/check-handheld-flavour.sh build-handheld-check

stage "valgrind"
# The real program driven by a kept recording under valgrind's memcheck.
./scripts/memcheck.sh

stage "ARM under qemu"
# The SDL-free core on 32-bit ARM and on the handheld's ARMv4T without a floating-point unit,
# then the whole game on armhf and arm64 playing every kept run, all under qemu-user.
./scripts/arm-check.sh armhf
./scripts/arm-check.sh armv4t
./scripts/arm-play.sh armhf
./scripts/arm-play.sh arm64

stage "the handheld packages"
# The packages for Linux handhelds with SDL 2, each played from a card on a stand-in device under
# qemu-user, against what the x86-64 program above writes.
./scripts/handheld-zips.sh
./scripts/check-handheld-zips.sh build-arm build/game

stage "the browser"
# The browser build, played in Debian's headless chromium against the desktop's frames.
./scripts/web-check.sh

stage "the fuzzers"
# Every fuzz target for a short, bounded time (scripts/fuzz.sh runs them for longer).
./scripts/fuzz.sh "${FUZZ_SECONDS:-30}"

stage ""
printf '%s\n' "${timings[@]}"
echo "All tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s."
