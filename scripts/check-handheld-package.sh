#!/usr/bin/env bash
# Runs the handheld package's launch script as the handheld's menu does, from another directory,
# on SDL's dummy drivers, and stops it with SIGTERM once it is up: the game must have run from
# its own directory (its score table appears there) and left no per-user directory behind.
#   scripts/check-handheld-package.sh HANDHELD_DIR
set -euo pipefail

dir=$(cd "${1:?usage: check-handheld-package.sh HANDHELD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

size() {
    stat -c %s "$1" 2>/dev/null || echo 0
}

fail() {
    echo "check-handheld-package: $*" >&2
    exit 1
}

for f in saucer-range saucer-range.gpe bmp/range.elf bmp/sprite.elf wav/racket.elf; do
    [ -s "$dir/$f" ] || fail "$f is missing from $dir"
done
[ -x "$dir/saucer-range.gpe" ] || fail "the launch script is not executable"

# A copy, so the build's own package stays as it was made.
cp -a "$dir" "$work/card"
mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$work/card/saucer-range.gpe" \
    2>"$work/run.log" &
pid=$!
for _ in $(seq 50); do
    [ -e "$work/card/topten" ] && break
    sleep 0.1
done
sleep 0.5
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
cat "$work/run.log"
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q "caught signal 15" "$work/run.log" || fail "the game did not take the signal"
[ "$(size "$work/card/topten")" -eq 200 ] || fail "no 200-byte topten beside the program"
[ ! -e "$work/home/.local" ] || fail "a per-user directory was made for a game directory"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the directory it was started from"
echo "the launch script ran the game in $dir's copy"
