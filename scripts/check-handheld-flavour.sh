#!/usr/bin/env bash
# Checks the handheld's own build (-DSAUCER_HANDHELD=ON): the program holds no per-user game
# directory, and started where there is no game data, even with an installed copy's data laid
# out beside it, it ends as a missing file ends the game (one line naming the file, status 255)
# and makes nothing in the player's home or where it was started. Then the build's pad_tests
# play every case of the pad's reading in the menus and the name entry, on the harness and on
# the handheld's program, and a quit event on each kind of screen.
#   scripts/check-handheld-flavour.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: check-handheld-flavour.sh BUILD_DIR}" && pwd)
program=$build/game/saucer-range
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check-handheld-flavour: $*" >&2
    exit 1
}

[ -x "$program" ] || fail "no program at $program"
if nm -C "$program" | grep -qE 'enterGameDir|userGameDir|prepareGameDir'; then
    fail "the handheld program holds the per-user game directory"
fi

# The layout an installed desktop copy finds its data in.
mkdir -p "$work/usr/games" "$work/usr/share/games/saucer-range" "$work/home" "$work/start"
cp "$program" "$work/usr/games/"
cp -r "$build/game/bmp" "$build/game/wav" "$work/usr/share/games/saucer-range/"

cd "$work/start"
status=0
HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 \
    "$work/usr/games/saucer-range" 2>"$work/run.log" || status=$?
cat "$work/run.log"
[ "$status" -eq 255 ] || fail "the game ended with status $status, not 255 for a missing file"
grep -q 'wav/racket.elf' "$work/run.log" || fail "no line names the missing file"
[ -z "$(ls -A "$work/home")" ] || fail "the game made something in the player's home"
[ -z "$(ls -A "$work/start")" ] || fail "the game wrote into the directory it was started from"
echo "the handheld build runs where it is started and has no per-user game directory"

[ -x "$build/pad_tests" ] || fail "no pad_tests in $build (build the target pad_tests)"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/pad_tests" --gtest_brief=1 ||
    fail "the handheld build reads the pad otherwise"
