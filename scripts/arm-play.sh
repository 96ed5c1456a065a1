#!/usr/bin/env bash
# Cross-builds the whole game for 32-bit (armhf) or 64-bit (arm64) ARM against Debian's own SDL
# 1.2 stack for that architecture (scripts/arm-build.sh), and plays every kept run of
# tests/golden on the real program under qemu-user: every 100th pass's world digest and screen
# checksum must be those of x86-64, drawn with the same prepared paths.
#   scripts/arm-play.sh armhf|arm64 [BUILD_DIR]      (default build-arm)
# Needs: crossbuild-essential-armhf / -arm64, qemu-user, the architecture known to dpkg
# (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:?armhf or arm64}
out=${2:-build-arm}
case $arch in
    armhf) triplet=arm-linux-gnueabihf qemu=qemu-arm ;;
    arm64) triplet=aarch64-linux-gnu qemu=qemu-aarch64 ;;
    *) echo "arm-play: armhf or arm64, not $arch" >&2; exit 2 ;;
esac
sysroot=$(realpath -m "$out/sysroot-$arch")

scripts/arm-build.sh "$arch" "$out"
echo "== the kept runs on $arch under $qemu"
libs=$sysroot/usr/lib/$triplet:$sysroot/lib/$triplet:$sysroot/usr/lib/$triplet/pulseaudio
scripts/verify-golden.sh "$out/$arch/game" "$qemu" -L "/usr/$triplet" -E "LD_LIBRARY_PATH=$libs"
