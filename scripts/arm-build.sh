#!/usr/bin/env bash
# Cross-builds the whole game for 32-bit (armhf) or 64-bit (arm64) ARM against Debian's own SDL
# 1.2 stack for that architecture, laid out in a sysroot beside the build by
# scripts/arm-sysroot.sh: the program and its generated data in BUILD_DIR/ARCH/game.
#   scripts/arm-build.sh armhf|arm64 [BUILD_DIR] [zips]      (default build-arm)
# Used by scripts/arm-play.sh, which plays the kept runs on it. With `zips`, the program of the
# handheld packages (-DSAUCER_HANDHELD_ZIPS=ON: SELECT and START held leave the game, and SDL 2
# chooses the display) in BUILD_DIR/ARCH-zips/game, which scripts/handheld-zips.sh packs.
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:?armhf or arm64}
out=${2:-build-arm}
flavour=()
build=$out/$arch
targets=(saucer-range gamedata)
case ${3:-} in
    '') ;;
    # The packages bring their own data (the handheld's pictures): the program alone.
    zips) flavour=(-DSAUCER_HANDHELD_ZIPS=ON) build=$out/$arch-zips targets=(saucer-range) ;;
    *) echo "arm-build: the third argument is zips or nothing, not $3" >&2; exit 2 ;;
esac
case $arch in
    armhf) elf='ELF 32-bit LSB.*ARM' ;;
    arm64) elf='ELF 64-bit LSB.*ARM aarch64' ;;
    *) echo "arm-build: armhf or arm64, not $arch" >&2; exit 2 ;;
esac
sysroot=$(realpath -m "$out/sysroot-$arch")

scripts/arm-sysroot.sh "$arch" "$sysroot"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/$arch-toolchain.cmake" \
    -DSAUCER_SDL_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DSAUCER_TESTS=OFF \
    "${flavour[@]}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

file -L "$build/game/saucer-range" | grep -q "$elf" || {
    echo "arm-build: $build/game/saucer-range is not an $arch program" >&2
    exit 1
}
