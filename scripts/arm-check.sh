#!/usr/bin/env bash
# Builds the SDL-free core (the rules, the loaders and the saved-game and score-table formats)
# and its tests for 32-bit ARM with Debian's cross compiler, GoogleTest from Debian's sources
# built with the same compiler, and runs them under qemu-user. The golden-bytes tests of
# `savegame` and `topten` run there as on the build machine.
#   scripts/arm-check.sh [BUILD_DIR]      (default build-arm)
# Needs: crossbuild-essential-armhf, qemu-user, googletest (Debian packages).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build-arm}
toolchain=$PWD/cmake/armhf-toolchain.cmake
jobs=$(nproc 2>/dev/null || echo 2)

for tool in arm-linux-gnueabihf-g++ qemu-arm; do
    command -v "$tool" >/dev/null || {
        echo "arm-check: $tool is missing (apt-get install crossbuild-essential-armhf qemu-user)" >&2
        exit 1
    }
done
[ -f /usr/src/googletest/CMakeLists.txt ] || {
    echo "arm-check: GoogleTest's sources are missing (apt-get install googletest)" >&2
    exit 1
}

# GoogleTest, built once for ARM.
gtest=$PWD/$out/googletest
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$out/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$out/googletest-build" -j"$jobs" >/dev/null
    cmake --install "$out/googletest-build" >/dev/null
fi

cmake -S . -B "$out/core" -DSAUCER_WERROR=ON -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DSAUCER_CORE_ONLY=ON -DGTest_DIR="$gtest/lib/cmake/GTest" >/dev/null
cmake --build "$out/core" -j"$jobs"

file -L "$out/core/core_tests" | grep -q 'ELF 32-bit LSB.*ARM' || {
    echo "arm-check: core_tests is not a 32-bit ARM program" >&2
    exit 1
}
echo "== core tests on 32-bit ARM under qemu-arm"
qemu-arm -L /usr/arm-linux-gnueabihf "$out/core/core_tests" --gtest_brief=1
