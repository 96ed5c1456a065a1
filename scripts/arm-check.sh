#!/usr/bin/env bash
# Builds the SDL-free core (the rules, the loaders and the saved-game and score-table formats)
# and its tests for 32-bit ARM with Debian's cross compilers, GoogleTest from Debian's sources
# built with the same compiler, and runs them under qemu-user. The golden-bytes tests of
# `savegame` and `topten` run there as on the build machine.
#   scripts/arm-check.sh [armhf|armv4t] [BUILD_DIR]      (default armhf, build-arm)
# armhf: ARMv7 with hard float (crossbuild-essential-armhf).
# armv4t: the handheld's own ARM920T: ARMv4T code without a floating-point unit
#   (crossbuild-essential-armel, -march=armv4t -marm -mfloat-abi=soft), run on qemu's ARM926,
#   the oldest processor model that Debian's armel C library (ARMv5TE) runs on. The core's object
#   code must call no soft-float routine (scripts/check-soft-float.sh): the rules run every frame.
# Needs: the cross compiler, qemu-user, googletest (Debian packages).
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:-armhf}
out=${2:-build-arm}
case $arch in
    armhf) triplet=arm-linux-gnueabihf cpu=() ;;
    armv4t) triplet=arm-linux-gnueabi cpu=(-cpu arm926) ;;
    *) echo "arm-check: armhf or armv4t, not $arch" >&2; exit 2 ;;
esac
toolchain=$PWD/cmake/$arch-toolchain.cmake
jobs=$(nproc 2>/dev/null || echo 2)

for tool in "$triplet-g++" qemu-arm; do
    command -v "$tool" >/dev/null || {
        echo "arm-check: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done
[ -f /usr/src/googletest/CMakeLists.txt ] || {
    echo "arm-check: GoogleTest's sources are missing (apt-get install googletest)" >&2
    exit 1
}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# GoogleTest, built once for the architecture.
gtest=$PWD/$out/googletest-$arch
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$out/googletest-build-$arch" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$gtest" "${launcher[@]}" >/dev/null
    cmake --build "$out/googletest-build-$arch" -j"$jobs" >/dev/null
    cmake --install "$out/googletest-build-$arch" >/dev/null
fi

core=$out/core-$arch
cmake -S . -B "$core" -DSAUCER_WERROR=ON -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DSAUCER_CORE_ONLY=ON -DGTest_DIR="$gtest/lib/cmake/GTest" \
    "${launcher[@]}" >/dev/null
cmake --build "$core" -j"$jobs"

file -L "$core/core_tests" | grep -q 'ELF 32-bit LSB.*ARM' || {
    echo "arm-check: core_tests is not a 32-bit ARM program" >&2
    exit 1
}
if [ "$arch" = armv4t ]; then
    scripts/check-soft-float.sh "$triplet" "$core/CMakeFiles/saucer_core.dir"
fi
echo "== core tests on $arch under qemu-arm ${cpu[*]}"
qemu-arm "${cpu[@]}" -L "/usr/$triplet" "$core/core_tests" --gtest_brief=1
