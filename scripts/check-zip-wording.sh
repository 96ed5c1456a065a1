#!/usr/bin/env bash
# The handheld packages of scripts/handheld-zips.sh name the pad, never keys: each package's data
# says that its device has no keyboard, and each package's program, started from the unpacked
# folder under qemu-user on SDL's dummy drivers (with the package's own libraries and Debian's
# SDL 2 for the architecture) with nothing pressed, records from its very first event poll that
# its help texts name the pad, so its menus draw the pad's help line from the start.
#   scripts/check-zip-wording.sh [BUILD_DIR]      (default build-arm)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath "${1:-$root/build-arm}")
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "check-zip-wording: $*" >&2
    exit 1
}

for arch in arm64 armhf; do
    case $arch in
        arm64) triplet=aarch64-linux-gnu qemu=qemu-aarch64 ;;
        armhf) triplet=arm-linux-gnueabihf qemu=qemu-arm ;;
    esac
    python3 -m zipfile -e "$out/saucer-range-$arch.zip" "$work/$arch"
    game=$work/$arch/saucer-range
    [ -f "$game/bmp/no-keyboard" ] || fail "$arch: the package's data does not say its device has no keyboard"
    chmod 755 "$game/saucer-range"
    sysroot=$out/sysroot-$arch
    libs=$game/libs:$sysroot/usr/lib/$triplet:$sysroot/lib/$triplet:$sysroot/usr/lib/$triplet/pulseaudio
    recording=$work/$arch.replay
    (cd "$game" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$qemu" -L "/usr/$triplet" -E "LD_LIBRARY_PATH=$libs" ./saucer-range --record "$recording") \
        >"$work/$arch.log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        grep -q '^poll ' "$recording" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    pid=
    first=$(grep -m 1 '^poll ' "$recording" 2>/dev/null || true)
    if [ "$first" != "poll 0 words pad" ]; then
        cat "$work/$arch.log" >&2
        fail "$arch: the program's first recorded event is \"$first\", not that its texts name the pad"
    fi
    echo "  $arch: the package names the pad from its first poll ($first)"
done
