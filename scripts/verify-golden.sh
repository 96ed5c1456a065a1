#!/usr/bin/env bash
# Plays every kept run of tests/golden on the real program (`--verify`: at full speed on virtual
# time, on SDL's dummy drivers) and requires the world digest and the screen checksum of every
# 100th loop pass to match the kept ones. Then a kept run with one screen checksum altered must
# be refused, so that a check that cannot fail does not pass unseen.
#   scripts/verify-golden.sh GAME_DIR [RUNNER ...]
# GAME_DIR holds the program beside bmp/ and wav/; RUNNER runs it (qemu-arm -L ..., for one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(cd "${1:?usage: verify-golden.sh GAME_DIR [RUNNER ...]}" && pwd)
shift
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Plays one kept run in a fresh game directory; the log is left in $work/NAME.log.
play() {
    local name=$1 replay=$2 digests=$3
    mkdir -p "$work/$name/home"
    ln -s "$game/bmp" "$game/wav" "$work/$name/"
    (cd "$work/$name" && HOME=$work/$name/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "${runner[@]}" "$game/saucer-range" --verify "$replay" "$digests") >"$work/$name.log" 2>&1
}

status=0
for replay in "$root"/tests/golden/*.replay; do
    name=$(basename "$replay" .replay)
    start=$SECONDS
    if play "$name" "$replay" "${replay%.replay}.digests"; then
        echo "$name: $(grep '^verify: [0-9]' "$work/$name.log") ($((SECONDS - start)) s)"
    else
        echo "!! $name does not match:"
        status=1
    fi
    grep '^verify: prepared' "$work/$name.log" | sed 's/^verify: /   /'
    [ $status -eq 0 ] || { cat "$work/$name.log"; break; }
done

# The first screen checksum of a kept run altered: the run must be refused at pass 100.
kept=$root/tests/golden/menus-saves-loads
awk 'NR == 3 { $2 = "0123456789abcdef" } { print }' "$kept.digests" >"$work/altered.digests"
if play altered "$kept.replay" "$work/altered.digests" ||
    ! grep -q 'pass 100 differs' "$work/altered.log"; then
    echo "!! an altered screen checksum was not caught:"
    cat "$work/altered.log"
    status=1
fi
exit $status
