#!/usr/bin/env bash
# Tests saucer-range-arm64.zip as a player would use it: unpacked into a scratch directory, its
# launch script started from another directory on SDL's dummy drivers, playing a kept short game
# (menus, a saved herd, leaving from the main menu) under qemu-aarch64. The device is played by
# the sysroot's libraries without the ones the package brings, so the game must load those from
# its libs/. The game must have played the kept run exactly and written `topten` and `savegame`
# beside itself and nothing anywhere else.
#   scripts/check-arm64-package.sh ZIP SYSROOT
# The build machine cannot start an arm64 program by itself (no binfmt_misc), so the program in
# the unpacked copy is put behind a one-line stand-in that starts it under qemu-aarch64; the
# launch script is the package's own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zip=$(realpath "${1:?usage: check-arm64-package.sh ZIP SYSROOT}")
sysroot=$(realpath "${2:?usage: check-arm64-package.sh ZIP SYSROOT}")
triplet=aarch64-linux-gnu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check-arm64-package: $*" >&2
    exit 1
}

mkdir -p "$work/card" "$work/elsewhere" "$work/home" "$work/device"
(cd "$work/card" && cmake -E tar xf "$zip")
game=$work/card/saucer-range
for f in saucer-range saucer-range.sh bmp/range.elf bmp/sprite.elf wav/racket.elf \
    libs/libSDL-1.2.so.0 libs/libSDL_image-1.2.so.0 libs/libSDL_mixer-1.2.so.0 \
    libs/libSDL_gfx.so.15 libs/licences/libsdl1.2-compat; do
    [ -s "$game/$f" ] || fail "$f is missing from the package"
done
[ -x "$game/saucer-range.sh" ] || fail "the launch script is not executable"
file -L "$game/saucer-range" | grep -q 'ELF 64-bit LSB.*ARM aarch64' || fail "no arm64 program"

# The device's libraries: the sysroot's, less every library the package brings.
for d in "$sysroot/usr/lib/$triplet" "$sysroot/lib/$triplet" "$sysroot/usr/lib/$triplet/pulseaudio"; do
    for f in "$d"/*.so*; do
        [ -e "$game/libs/$(basename "$f")" ] || ln -sf "$f" "$work/device/"
    done
done
mv "$game/saucer-range" "$work/saucer-range.arm64"
cat >"$game/saucer-range" <<STANDIN
#!/bin/sh
exec qemu-aarch64 -L /usr/$triplet -E "LD_LIBRARY_PATH=\$LD_LIBRARY_PATH:$work/device" \
    "$work/saucer-range.arm64" "\$@"
STANDIN
chmod +x "$game/saucer-range"

kept=$root/tests/golden/menus-saves-loads
cd "$work/elsewhere"
status=0
HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$game/saucer-range.sh" --verify "$kept.replay" "$kept.digests" >"$work/run.log" 2>&1 ||
    status=$?
cat "$work/run.log"
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q 'checks of the world and the screen matched' "$work/run.log" || fail "the kept run did not play"
[ "$(stat -c %s "$game/topten")" -eq 200 ] || fail "no 200-byte topten beside the game"
[ "$(stat -c %s "$game/savegame")" -eq 550 ] || fail "no 550-byte savegame beside the game"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the directory it was started from"
[ -z "$(ls -A "$work/home")" ] || fail "the game wrote into the home directory"
echo "the arm64 package played from its own directory with its own SDL 1.2 libraries"
