#!/usr/bin/env bash
# Packs the game with cpack, checks the package with lintian (no error or warning, and even
# pedantic and informational tags name no missing hardening and no needless section), checks
# that the manual page lists every option of --help, unpacks the .deb into a scratch root and
# runs the installed program there as a player would start it from the desktop's menu: from a
# fresh home, outside any game directory, on SDL's dummy drivers. It plays a recorded short game
# (a new herd, a few hundred frames, a pause, a save, the way out) on each SDL 1.2 the package
# may depend on, sdl12-compat and the classic SDL 1.2.15, and the check looks at what it leaves
# in the home.
#   scripts/check-deb.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: check-deb.sh BUILD_DIR}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

size() {
    stat -c %s "$1" 2>/dev/null || echo 0
}

fail() {
    echo "check-deb: $*" >&2
    exit 1
}

# The short game, recorded on the game's own data by the harness.
SAUCER_RECORD_RUN="$work/short-game.replay" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$build/game_tests" --gtest_filter='InstalledRun.*' >"$work/record.log" 2>&1 ||
    { cat "$work/record.log"; fail "recording the short game failed"; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/*.deb)
echo "packed $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Section Depends
dpkg-deb --field "$deb" Depends | grep -q 'libsdl1.2-compat-shim ([^)]*) | libsdl1.2debian' ||
    fail "the package does not depend on sdl12-compat or else the classic SDL 1.2"
command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh --test installs it)"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>"$work/lintian.log" ||
    { cat "$work/lintian.log"; fail "lintian finds errors or warnings"; }
lintian --pedantic -I --tag-display-limit 0 "$deb" >"$work/lintian-all.log" 2>&1 || true
if grep -E 'hardening-|binary-has-unneeded-section' "$work/lintian-all.log"; then
    fail "lintian finds the program built without Debian's hardening or with a needless section"
fi
echo "lintian: no errors, no warnings, no hardening or needless-section tags"

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/games/saucer-range \
    usr/share/games/saucer-range/bmp/range.elf usr/share/games/saucer-range/bmp/sprite.elf \
    usr/share/games/saucer-range/wav/racket.elf \
    usr/share/applications/saucer-range.desktop \
    usr/share/metainfo/org.hayloftbyteworks.saucer_range.metainfo.xml \
    usr/share/man/man6/saucer-range.6.gz \
    usr/share/doc/saucer-range/copyright usr/share/doc/saucer-range/changelog.gz; do
    [ -s "$root/$f" ] || fail "$f is missing from the package"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/saucer-range.png
    [ -s "$icon" ] || fail "the ${size} pixel icon is missing"
done
desktop-file-validate "$root/usr/share/applications/saucer-range.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.hayloftbyteworks.saucer_range.metainfo.xml" >/dev/null
man -l "$root/usr/share/man/man6/saucer-range.6.gz" >/dev/null
manual=$(LC_ALL=C MANWIDTH=100 man -l "$root/usr/share/man/man6/saucer-range.6.gz" 2>/dev/null)
for option in $("$root/usr/games/saucer-range" --help | grep -oE '(^|[][ |])-{1,2}[a-z]+' |
    sed 's/^[][ |]//' | sort -u); do
    grep -qe "$option\b" <<<"$manual" || fail "the manual page does not list $option"
done
echo "the manual page lists every option of --help"

# The player's first start: a fresh home, started from elsewhere, no XDG_DATA_HOME; once on each
# SDL 1.2 the package may depend on.
classic_lib=$("$src/scripts/classic-sdl.sh" "$build") || fail "cannot unpack Debian's classic SDL 1.2"
for sdl in sdl12-compat classic; do
    libs=""
    [ "$sdl" = classic ] && libs=$classic_lib
    home=$work/home-$sdl
    rm -rf "$work/elsewhere"
    mkdir -p "$home" "$work/elsewhere"
    status=0
    (cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" LD_LIBRARY_PATH="$libs" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \
        "$root/usr/games/saucer-range" --replay "$work/short-game.replay") 2>"$work/run.log" ||
        status=$?
    cat "$work/run.log"
    [ "$status" -eq 0 ] || fail "$sdl: the installed game ended with status $status"

    game=$home/.local/share/saucer-range
    [ "$(readlink "$game/bmp")" = "$root/usr/share/games/saucer-range/bmp" ] || fail "$sdl: bmp is not linked to the data"
    [ "$(readlink "$game/wav")" = "$root/usr/share/games/saucer-range/wav" ] || fail "$sdl: wav is not linked to the data"
    [ "$(size "$game/topten")" -eq 200 ] || fail "$sdl: no 200-byte topten in $game"
    [ "$(size "$game/savegame")" -eq 550 ] || fail "$sdl: no 550-byte savegame in $game"
    [ -z "$(ls -A "$work/elsewhere")" ] || fail "$sdl: the game wrote into the directory it was started from"
    echo "$sdl: installed game played from a fresh home; its files are in ~/.local/share/saucer-range:"
    ls -l "$game"
done
