#!/usr/bin/env bash
# Tests the handheld packages of scripts/handheld-zips.sh as a handheld would run them, under
# qemu-user (no binfmt_misc needed). For each of saucer-range-arm64.zip and -armhf.zip:
# - what is packed: one folder saucer-range/ with the program, the launch script, README.txt,
#   bmp/, wav/, licences/ and libs/; no ELF file with a run path or not stripped; no library in
#   libs/ that README.md does not list; the program and every library load from libs/ alone, every
#   symbol bound (the loader's --list with LD_BIND_NOW);
# - a card: the zip unpacked into a path with a space by an unzip that keeps no file modes, with
#   a long log left there that must be cut to its last lines; its saucer-range.sh started from
#   another directory by busybox's sh with only busybox's tools, on a stand-in device: a root
#   holding Debian's SDL 2 for the architecture and all it needs but no C library, loader or
#   C++ runtime, which qemu -L puts under the program. The launch script's
#   line that starts the program (the one beginning `exec`) gets qemu put in front of it. A kept
#   recording must play to the same savegame and topten, byte for byte, as the x86-64 program
#   makes, beside the game, with the start's date line in saucer-range.log and nothing written
#   anywhere else;
# - a read-only card mounted noexec (a bind mount in a user and mount namespace of its own),
#   started by dash: the program runs from a copy, and the same files and the log land in the
#   player's data directory, the log saying so.
#   scripts/check-handheld-zips.sh [BUILD_DIR] [NATIVE_GAME_DIR]   (default build-arm, build/game)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath "${1:-$root/build-arm}")
native=$(realpath "${2:-$root/build/game}")
kept=$root/tests/golden/menus-saves-loads
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check-handheld-zips: $*" >&2
    exit 1
}

# The libraries README.md lists for the packages, one a line.
listed=$(sed -n '/^## Handheld packages/,/^## [^H]/p' "$root/README.md" |
    grep -o '`\(ld-linux\|lib\)[^` ]*\.so[^` ]*`' | tr -d '`' | sort -u)
[ -n "$listed" ] || fail "README.md lists no library of the handheld packages"

# What the x86-64 program writes, playing the kept recording in a game directory of its own.
mkdir -p "$work/x86-64"
ln -s "$native/bmp" "$native/wav" "$work/x86-64/"
(cd "$work/x86-64" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$native/saucer-range" --verify "$kept.replay" "$kept.digests" >/dev/null) ||
    fail "the x86-64 program did not play the kept recording"

# Busybox's tools alone, as on a firmware that has nothing else.
mkdir -p "$work/busybox"
busybox --install -s "$work/busybox"

# Unpacks ZIP into DIR without file modes, as some unzip tools do, and puts QEMU -L DEVICE in front
# of the launch script's line that starts the program.
unpack() {
    local zip=$1 dir=$2 qemu=$3 device=$4
    mkdir -p "$dir"
    python3 -m zipfile -e "$zip" "$dir"
    [ "$(ls "$dir")" = saucer-range ] || fail "$zip holds more than the folder saucer-range/"
    [ -z "$(find "$dir" -type f -perm /111)" ] || fail "the unzip kept an exec bit"
    local script=$dir/saucer-range/saucer-range.sh
    [ "$(grep -c '^exec ' "$script")" -eq 1 ] || fail "saucer-range.sh has not one line beginning exec"
    sed -i "s|^exec |exec \"$(command -v "$qemu")\" -L \"$device\" |" "$script"
}

# Fails unless DIR holds the topten and savegame of the x86-64 run and a log with a start's date
# line (the game reports on standard error, which the launch script sends to the log).
same_files() {
    local dir=$1 f
    for f in topten savegame; do
        cmp -s "$work/x86-64/$f" "$dir/$f" || fail "$dir/$f is not the one x86-64 writes"
    done
    grep -Eq '^==== [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} saucer-range started$' \
        "$dir/saucer-range.log" || fail "$dir/saucer-range.log holds no date line"
}

check() {
    local arch=$1 triplet qemu loader
    case $arch in
        arm64) triplet=aarch64-linux-gnu qemu=qemu-aarch64 loader=ld-linux-aarch64.so.1 ;;
        armhf) triplet=arm-linux-gnueabihf qemu=qemu-arm loader=ld-linux-armhf.so.3 ;;
    esac
    local zip=$out/saucer-range-$arch.zip sysroot=$out/sysroot-$arch
    local device=$work/device-$arch
    echo "== $zip"

    # The stand-in device: the libraries of SDL 2's packages, taken from the sysroot.
    local pkg f
    while read -r pkg; do
        while read -r f; do
            case $f in */lib/*) ;; *) continue ;; esac
            [ -d "$sysroot$f" ] && continue
            mkdir -p "$device${f%/*}"
            cp -a "$sysroot$f" "$device$f"
        done <"$sysroot/files/$pkg"
    done <"$sysroot/device"
    [ -e "$device/usr/lib/$triplet/libSDL2-2.0.so.0" ] || fail "no SDL 2 on the stand-in device"
    [ -z "$(find "$device" -name 'libc.so*' -o -name 'ld-linux*' -o -name 'libstdc++*' \
        -o -name 'libgcc_s*')" ] || fail "the stand-in device has a C or C++ runtime"

    # A card that keeps nothing of the files' modes, the game started by a relative path.
    local card="$work/SD card $arch" home=$work/home-$arch elsewhere=$work/elsewhere-$arch
    mkdir -p "$home" "$elsewhere" "$work/run-$arch"
    unpack "$zip" "$card" "$qemu" "$device"
    local game=$card/saucer-range
    # A log of many earlier starts, 40 KB of them, which this start must cut at a line's start.
    seq -f 'an earlier start, line %05g of a long log' 1000 >"$game/saucer-range.log"
    local status=0
    (cd "$elsewhere" && env -i PATH="$work/busybox" HOME="$home" XDG_RUNTIME_DIR="$work/run-$arch" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$work/busybox/sh" "../SD card $arch/saucer-range/saucer-range.sh" \
        --verify "$kept.replay" "$kept.digests" >"$work/out-$arch.txt") || status=$?
    cat "$game/saucer-range.log" "$work/out-$arch.txt" 2>/dev/null || true
    [ "$status" -eq 0 ] || fail "$arch: the game ended with status $status"
    grep -q 'checks of the world and the screen matched' "$game/saucer-range.log" ||
        fail "$arch: the kept recording did not play, or its report is not in the log"
    same_files "$game"
    [ "$(stat -c %s "$game/saucer-range.log")" -lt 20000 ] &&
        head -n 1 "$game/saucer-range.log" | grep -Eq '^an earlier start, line [0-9]{5} of a long log$' ||
        fail "$arch: the long log was not cut to its last lines"
    [ -x "$game/libs/$loader" ] || fail "$arch: the loader's exec bit was not put back"
    [ -z "$(find "$elsewhere" "$home" "$work/run-$arch" -mindepth 1)" ] ||
        fail "$arch: the game wrote outside its folder"

    # What is packed.
    for f in saucer-range saucer-range.sh README.txt bmp/range.elf wav/racket.elf \
        licences/saucer-range licences/glibc licences/gcc-runtime licences/sdl12-compat \
        licences/sdl-gfx licences/sdl-mixer licences/stb; do
        [ -s "$game/$f" ] || fail "$arch: $f is missing"
    done
    local name
    while IFS= read -r -d '' f; do
        file "$f" | grep -q ': ELF ' || continue
        name=${f#"$game/"}
        file "$f" | grep -q ', stripped' || fail "$arch: $name is not stripped"
        ! readelf -d "$f" | grep -Eq '\((RPATH|RUNPATH)\)' || fail "$arch: $name has a run path"
    done < <(find "$game" -type f -print0)
    for f in "$game"/libs/*; do
        grep -qxF "${f##*/}" <<<"$listed" || fail "$arch: README.md does not list libs/${f##*/}"
    done
    # Everything loads from libs/ with every symbol bound (the device's SDL 2 aside, which
    # sdl12-compat opens as it starts).
    for f in "$game/saucer-range" "$game"/libs/*; do
        [ "${f##*/}" = "$loader" ] && continue
        env -i LD_BIND_NOW=1 LD_WARN=1 "$qemu" -L "$device" "$game/libs/$loader" \
            --library-path "$game/libs" --list "$f" >"$work/list.txt" 2>&1 ||
            fail "$arch: ${f##*/} does not load: $(cat "$work/list.txt")"
        ! grep -E 'not found|undefined symbol' "$work/list.txt" ||
            fail "$arch: ${f##*/} does not load from libs/ alone"
        ! grep '=>' "$work/list.txt" | grep -v "=> $game/libs/" ||
            fail "$arch: ${f##*/} loads a library from outside libs/"
    done

    # A read-only card mounted noexec: the scores go to the player's data directory, through
    # XDG_DATA_HOME on arm64 and HOME on armhf, the copy of the program to XDG_RUNTIME_DIR on arm64
    # and the temporary directory on armhf.
    local ro="$work/read-only card $arch" data=$work/data-$arch tmp=$work/tmp-$arch
    mkdir -p "$data" "$tmp" "$home/ro" "$work/run-ro-$arch"
    unpack "$zip" "$ro" "$qemu" "$device"
    local vars=(HOME="$home/ro" TMPDIR="$tmp") kept_in=$home/ro/.local/share/saucer-range
    if [ "$arch" = arm64 ]; then
        vars+=(XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$work/run-ro-$arch")
        kept_in=$data/saucer-range
    fi
    status=0
    (cd "$elsewhere" && unshare --user --map-root-user --mount sh -c \
        'mount --bind "$1" "$1" && mount -o remount,bind,ro,noexec "$1" && shift && exec "$@"' \
        sh "$ro" env -i PATH=/usr/bin:/bin "${vars[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        dash "$ro/saucer-range/saucer-range.sh" --verify "$kept.replay" "$kept.digests" \
        >"$work/out-ro-$arch.txt") || status=$?
    cat "$kept_in/saucer-range.log" "$work/out-ro-$arch.txt" 2>/dev/null || true
    [ "$status" -eq 0 ] || fail "$arch: on a read-only card the game ended with status $status"
    grep -q 'checks of the world and the screen matched' "$kept_in/saucer-range.log" ||
        fail "$arch: on a read-only card the kept recording did not play"
    same_files "$kept_in"
    grep -q "is read-only: the scores, the saved herd and this log are kept in $kept_in\$" \
        "$kept_in/saucer-range.log" || fail "$arch: the log does not say where the scores went"
    grep -q 'cannot run programs: running a copy in' "$kept_in/saucer-range.log" ||
        fail "$arch: the log does not say the program ran from a copy"
    if [ "$arch" = arm64 ]; then
        [ -x "$work/run-ro-$arch/saucer-range/libs/$loader" ] || fail "$arch: no copy in XDG_RUNTIME_DIR"
    else
        [ -n "$(ls "$tmp")" ] || fail "$arch: no copy in the temporary directory"
    fi
    [ -z "$(ls -A "$elsewhere")" ] && [ ! -e "$ro/saucer-range/topten" ] &&
        [ ! -e "$ro/saucer-range/saucer-range.log" ] || fail "$arch: the game wrote outside $kept_in"
}

check arm64
check armhf
echo "both handheld packages played from a card, a read-only card among them"
