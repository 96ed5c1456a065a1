#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once on the release build, then again
# with AddressSanitizer and UndefinedBehaviorSanitizer, then a recorded run under valgrind, then
# the core on 32-bit ARM (when the cross tools are installed), then the browser build in headless
# chromium, then every fuzz target briefly.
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

# The SDL-free core on 32-bit ARM under qemu-user, when the cross tools are here.
if command -v arm-linux-gnueabihf-g++ >/dev/null && command -v qemu-arm >/dev/null; then
    ./scripts/arm-check.sh
else
    echo "ARM check skipped: install crossbuild-essential-armhf and qemu-user to run it"
fi

# The browser build: built with Debian's emscripten, then played in Debian's headless chromium
# against the desktop's digests, screens and saved herd.
./scripts/web-check.sh

# Every fuzz target for a short, bounded time (scripts/fuzz.sh runs them for longer).
./scripts/fuzz.sh "${FUZZ_SECONDS:-30}"

echo "All tests passed."
