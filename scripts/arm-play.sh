#!/usr/bin/env bash
# Cross-builds the whole game for 32-bit (armhf) or 64-bit (arm64) ARM against Debian's own SDL
# 1.2 stack for that architecture (scripts/arm-sysroot.sh), and plays every kept run of
# tests/golden on the real program under qemu-user: every 100th pass's world digest and screen
# checksum must be those of x86-64, drawn with the same prepared paths. On arm64 it then packs
# saucer-range-arm64.zip (scripts/arm64-package.sh) and plays it from its own directory
# (scripts/check-arm64-package.sh).
#   scripts/arm-play.sh armhf|arm64 [BUILD_DIR]      (default build-arm)
# Needs: crossbuild-essential-armhf / -arm64, qemu-user, the architecture known to dpkg
# (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:?armhf or arm64}
out=${2:-build-arm}
case $arch in
    armhf) triplet=arm-linux-gnueabihf qemu=qemu-arm elf='ELF 32-bit LSB.*ARM' ;;
    arm64) triplet=aarch64-linux-gnu qemu=qemu-aarch64 elf='ELF 64-bit LSB.*ARM aarch64' ;;
    *) echo "arm-play: armhf or arm64, not $arch" >&2; exit 2 ;;
esac
sysroot=$PWD/$out/sysroot-$arch
build=$out/$arch

scripts/arm-sysroot.sh "$arch" "$sysroot"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/$arch-toolchain.cmake" \
    -DSAUCER_SDL_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DSAUCER_TESTS=OFF \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j2 --target saucer-range gamedata

file -L "$build/game/saucer-range" | grep -q "$elf" || {
    echo "arm-play: $build/game/saucer-range is not an $arch program" >&2
    exit 1
}
echo "== the kept runs on $arch under $qemu"
libs=$sysroot/usr/lib/$triplet:$sysroot/lib/$triplet:$sysroot/usr/lib/$triplet/pulseaudio
scripts/verify-golden.sh "$build/game" "$qemu" -L "/usr/$triplet" -E "LD_LIBRARY_PATH=$libs"

# The package for today's 64-bit ARM handhelds, and its test.
if [ "$arch" = arm64 ]; then
    scripts/arm64-package.sh "$build" "$sysroot"
    scripts/check-arm64-package.sh "$build/saucer-range-arm64.zip" "$sysroot"
fi
