#!/usr/bin/env bash
# Tests the handheld packages of scripts/handheld-zips.sh as a handheld would run them, under
# qemu-user (no binfmt_misc needed). For each of saucer-range-arm64.zip and -armhf.zip:
# - what is packed: one folder saucer-range/ with the program, the launch script, README.txt,
#   bmp/, wav/, licences/ and libs/, and beside it "Saucer Range.sh"; no ELF file with a run path
#   or not stripped; no library in libs/ that docs/HANDHELDS.md does not list; the program and
#   every library load from libs/ alone, every symbol bound (the loader's --list with LD_BIND_NOW);
# - a card: the zip unpacked into a path with a space by an unzip that keeps no file modes, with
#   a long log left there that must be cut to its last lines; its saucer-range.sh started from
#   another directory by busybox's sh with only busybox's tools, on a stand-in device: a root
#   holding Debian's SDL 2 for the architecture and all it needs but no C library, loader or
#   C++ runtime. The launch script sees the device where a device has its libraries (its /lib
#   and /usr/lib laid over this machine's in a user and mount namespace of its own), and the
#   program runs on it through qemu -L, which the test puts in front of the script's line that
#   starts it (the one beginning `exec "$starter"`). A kept recording must play to the same
#   savegame and topten, byte for byte, as the x86-64 program makes, beside the game, on the game's
#   own C library and C++ runtime, with the start's date line, the runtime chosen and the video
#   driver that played in saucer-range.log and nothing written anywhere else; then, with no
#   display and no video driver named, on a device with a display card, SDL 2 chooses (arm64);
# - the data says the device has no keyboard, and the program names the pad from its first poll;
# - SELECT and START held together for a second on a game controller (SDL 2's virtual one,
#   preloaded into the game) leave the game from play, started through "Saucer Range.sh";
# - a read-only card mounted noexec, started by dash, on a device whose C library is older than
#   the game's: the program runs from a copy on the game's own C library, and on the device's C++
#   runtime only where that is as new as the game's (armhf here, not arm64); the same files and
#   the log land in the player's data directory, the log saying so;
# - a card whose path holds ';' and ':', on a device whose C library is as new as the game's:
#   the program runs through a link with a plain path, on the device's loader and C library, with the device's C++ runtime on arm64, where the device has one as
#   new as the game's, and the game's own on armhf, where it has none; the same files again.
#   Which C library and C++ runtime the program ran on is read from the loader's own report
#   (LD_DEBUG=files) in the log.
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

# The libraries docs/HANDHELDS.md lists for the packages, one a line.
listed=$(sed -n '/^### The libraries in libs\//,/^#/p' "$root/docs/HANDHELDS.md" |
    grep -o '`\(ld-linux\|lib\)[^` ]*\.so[^` ]*`' | tr -d '`' | sort -u)
[ -n "$listed" ] || fail "docs/HANDHELDS.md lists no library of the handheld packages"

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
# of the launch script's line that starts the program, with the variables VAR=VALUE... set for the
# program alone (qemu -E).
unpack() {
    local zip=$1 dir=$2 qemu=$3 device=$4 env
    shift 4
    mkdir -p "$dir"
    python3 -m zipfile -e "$zip" "$dir"
    [ "$(ls "$dir" | tr '\n' /)" = "Saucer Range.sh/saucer-range/" ] ||
        fail "$zip holds more than the folder saucer-range/ and Saucer Range.sh: $(ls "$dir")"
    [ -z "$(find "$dir" -type f -perm /111)" ] || fail "the unzip kept an exec bit"
    local script=$dir/saucer-range/saucer-range.sh start='exec "$starter" '
    [ "$(grep -c "^$start" "$script")" -eq 1 ] ||
        fail "saucer-range.sh has not one line beginning $start"
    local front="exec \"$(command -v "$qemu")\" -L \"$device\""
    for env in "$@"; do front="$front -E $env"; done
    python3 - "$script" "$start" "$front \"\$starter\" " <<'PY'
import sys
path, start, front = sys.argv[1:]
lines = open(path).read().split("\n")
open(path, "w").write("\n".join(front + l[len(start):] if l.startswith(start) else l for l in lines))
PY
}

# Runs COMMAND... from DIR in a user and mount namespace of its own where the stand-in DEVICE's
# /lib and /usr/lib lie over this machine's /usr/lib (which /lib leads to), so that the launch
# script finds the device's loader and libraries where a device has them; READ_ONLY, unless
# empty, is remounted read-only and noexec there, as a card can be.
# With DRI_CARD=yes, /dev there is a /dev of its own with a display card (a plain file) in
# /dev/dri, beside this machine's null, zero, random, urandom and tty.
on_device() {
    local dir=$1 device=$2 ro=$3
    shift 3
    (cd "$dir" && unshare --user --map-root-user --mount sh -c '
        mount -t overlay overlay -o "lowerdir=$1/usr/lib:$1/lib:/usr/lib" /usr/lib || exit 1
        if [ -n "$2" ]; then
            mount --bind "$2" "$2" && mount -o remount,bind,ro,noexec "$2" || exit 1
        fi
        if [ "$3" = yes ]; then
            mkdir -p "$4" && mount --rbind /dev "$4" && mount -t tmpfs tmpfs /dev || exit 1
            for node in null zero random urandom tty; do
                : >"/dev/$node" && mount --bind "$4/$node" "/dev/$node" || exit 1
            done
            mkdir /dev/dri && : >/dev/dri/card0 || exit 1
        fi
        shift 4
        exec "$@"' sh "$device" "$ro" "${DRI_CARD:-}" "$work/host-dev" "$@")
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

# Fails unless the start WHAT, which ended with STATUS and wrote OUT, played the kept recording
# to the x86-64 run's files in DIR, its log naming the C library and C++ runtime the patterns C
# and CXX match. Shows the log's lines of the launch script and the recording's result, or the
# whole log and OUT when something is wrong.
played() {
    local what=$1 status=$2 dir=$3 out=$4 c=$5 cxx=$6 log=$3/saucer-range.log
    if [ "$status" -ne 0 ] || ! grep -q 'checks of the world and the screen matched' "$log"; then
        cat "$log" "$out" 2>/dev/null || true
        fail "$what: the kept recording did not play (status $status), or its report is not in the log"
    fi
    grep -h '^saucer-range.sh: \|^verify: [0-9]' "$log"
    same_files "$dir"
    local chosen
    chosen=$(grep '^saucer-range.sh: running on ' "$log") || fail "$what: the log names no C library"
    [[ $chosen == "saucer-range.sh: running on "$c" and "$cxx ]] ||
        fail "$what: the log does not say the program runs on $c and $cxx"
}

# Fails unless the loader's report in LOG (LD_DEBUG=files) shows that the libc.so.6 and
# libstdc++.so.6 the program ran on are the files the patterns C and CXX match.
ran_on() {
    local what=$1 log=$2 c=$3 cxx=$4 inits
    inits=$(sed -n 's/.*calling init: //p' "$log")
    [[ $(grep '/libc\.so\.6$' <<<"$inits") == $c ]] ||
        fail "$what: the program did not run on the C library $c: $(grep '/libc\.' <<<"$inits")"
    [[ $(grep '/libstdc++\.so\.6$' <<<"$inits") == $cxx ]] ||
        fail "$what: the program did not run on the C++ runtime $cxx: $(grep 'libstdc' <<<"$inits")"
}

# Makes the stand-in device TO: the device FROM (linked, not copied) with the cross compiler's C
# runtime laid out as a device has it, the loader in /lib and the libraries in /lib/TRIPLET, and
# its C++ runtime too unless CXX is empty. Where C or CXX is `older`, libc.so.6 or libstdc++.so.6
# lacks its newest symbol version, as a firmware's older one would.
with_runtime() {
    local from=$1 to=$2 triplet=$3 loader=$4 c=$5 cxx=$6 name
    local names=(libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 libutil.so.1 libanl.so.1
        libresolv.so.2)
    [ -n "$cxx" ] && names+=(libstdc++.so.6 libgcc_s.so.1)
    cp -al "$from" "$to"
    mkdir -p "$to/lib/$triplet"
    cp -L "/usr/$triplet/lib/$loader" "$to/lib/"
    for name in "${names[@]}"; do
        cp -L "/usr/$triplet/lib/$name" "$to/lib/$triplet/"
    done
    python3 - "$to/lib/$triplet" "$c" "$cxx" <<'PY'
import re, sys
for name, prefix, age in (("libc.so.6", rb"GLIBC_2\.", sys.argv[2]),
                          ("libstdc++.so.6", rb"GLIBCXX_3\.4\.", sys.argv[3])):
    if age != "older":
        continue
    path = sys.argv[1] + "/" + name
    data = open(path, "rb").read()
    newest = max(int(n) for n in re.findall(rb"(?<=\0)" + prefix + rb"(\d+)(?=\0)", data))
    version = prefix.replace(b"\\", b"") + str(newest).encode()
    # The same length, so that the file stays whole: no longer a version at all.
    data = data.replace(b"\0" + version + b"\0", b"\0" + version.replace(b"_", b"-", 1) + b"\0")
    open(path, "wb").write(data)
PY
}

# The package's program, unpacked afresh and started under qemu-user on SDL's dummy drivers (with
# the package's own libraries and Debian's SDL 2 for the architecture) with nothing pressed,
# records from its very first event poll that its help texts name the pad, so its menus draw the
# pad's help line from the start.
names_pad_from_first_poll() {
    local arch=$1 triplet=$2 qemu=$3 sysroot=$4
    local game=$work/wording-$arch/saucer-range recording=$work/wording-$arch.replay pid first
    python3 -m zipfile -e "$out/saucer-range-$arch.zip" "$work/wording-$arch"
    chmod 755 "$game/saucer-range"
    local libs=$game/libs:$sysroot/usr/lib/$triplet:$sysroot/lib/$triplet:$sysroot/usr/lib/$triplet/pulseaudio
    (cd "$game" && exec timeout 150 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$qemu" -L "/usr/$triplet" -E "LD_LIBRARY_PATH=$libs" ./saucer-range --record "$recording") \
        >"$work/wording-$arch.log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        grep -q '^poll ' "$recording" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    first=$(grep -m 1 '^poll ' "$recording" 2>/dev/null || true)
    if [ "$first" != "poll 0 words pad" ]; then
        cat "$work/wording-$arch.log" >&2
        fail "$arch: the program's first recorded event is \"$first\", not that its texts name the pad"
    fi
    echo "$arch: the package names the pad from its first poll ($first)"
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
    mkdir -p "$device/lib" "$device/usr/lib"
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
    on_device "$elsewhere" "$device" "" env -i PATH="$work/busybox" HOME="$home" \
        XDG_RUNTIME_DIR="$work/run-$arch" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$work/busybox/sh" "../SD card $arch/saucer-range/saucer-range.sh" \
        --verify "$kept.replay" "$kept.digests" >"$work/out-$arch.txt" || status=$?
    played "$arch" "$status" "$game" "$work/out-$arch.txt" \
        "the game's own C library (GLIBC_2.*; the device has no $loader)" \
        "the game's own C++ runtime (GLIBCXX_3.4.*)"
    [ "$(stat -c %s "$game/saucer-range.log")" -lt 20000 ] &&
        head -n 1 "$game/saucer-range.log" | grep -Eq '^an earlier start, line [0-9]{5} of a long log$' ||
        fail "$arch: the long log was not cut to its last lines"
    [ -x "$game/libs/glibc/$loader" ] || fail "$arch: the loader's exec bit was not put back"
    grep -qx "saucer-range: SDL's dummy video driver shows the game" "$game/saucer-range.log" ||
        fail "$arch: the log does not say which video driver played"
    [ -z "$(find "$elsewhere" "$home" "$work/run-$arch" -mindepth 1)" ] ||
        fail "$arch: the game wrote outside its folder"

    # Nothing names a display and the firmware names no video driver, on a device with a display
    # card: the launch script names none either, and the game lets SDL 2 choose rather than
    # refuse to start for want of a display named. The card is a stand-in that SDL cannot use,
    # so SDL settles on its off-screen driver, which the game refuses: status 1 and its line.
    if [ "$arch" = arm64 ]; then
        status=0
        DRI_CARD=yes on_device "$elsewhere" "$device" "" env -i PATH="$work/busybox" HOME="$home" \
            XDG_RUNTIME_DIR="$work/run-$arch" SDL_AUDIODRIVER=dummy \
            "$work/busybox/sh" "../SD card $arch/saucer-range/saucer-range.sh" >/dev/null || status=$?
        local start
        start=$(sed -n '/^==== .* saucer-range started$/h; /^==== .* saucer-range started$/!H; ${x;p}' \
            "$game/saucer-range.log")
        if [ "$status" -ne 1 ] || grep -qi 'driver' <<<"$start" ||
            ! grep -qx 'Cannot open the 320 x 240 screen: no display' <<<"$start"; then
            printf '%s\n' "$start"
            fail "$arch: with a display card and nothing named, SDL did not choose (status $status)"
        fi
        grep -v '^====' <<<"$start"
    fi

    # What is packed.
    for f in saucer-range saucer-range.sh README.txt bmp/range.elf wav/racket.elf \
        licences/saucer-range licences/glibc licences/gcc-runtime licences/sdl12-compat \
        licences/sdl-gfx licences/sdl-mixer licences/stb; do
        [ -s "$game/$f" ] || fail "$arch: $f is missing"
    done
    # A package's player has a pad: the data says so, the help page and the name entry name its
    # buttons, not keys, and so do the menus from the first poll.
    [ -f "$game/bmp/no-keyboard" ] || fail "$arch: the package's data does not say its device has no keyboard"
    for f in help.png tentry.png; do
        ! cmp -s "$game/bmp/$f" "$native/bmp/$f" || fail "$arch: bmp/$f is the desktop's, which names keys"
    done
    names_pad_from_first_poll "$arch" "$triplet" "$qemu" "$sysroot"
    local name
    while IFS= read -r -d '' f; do
        file "$f" | grep -q ': ELF ' || continue
        name=${f#"$game/"}
        file "$f" | grep -q ', stripped' || fail "$arch: $name is not stripped"
        ! readelf -d "$f" | grep -Eq '\((RPATH|RUNPATH)\)' || fail "$arch: $name has a run path"
    done < <(find "$game" -type f -print0)
    local libs=("$game"/libs/*.so.* "$game"/libs/glibc/* "$game"/libs/gcc-runtime/*)
    [ "$(ls "$game/libs" | grep -v '\.so\.' | tr '\n' ' ')" = "gcc-runtime glibc " ] ||
        fail "$arch: libs/ holds more than libraries, glibc/ and gcc-runtime/"
    for f in "${libs[@]}"; do
        grep -qxF "${f##*/}" <<<"$listed" ||
            fail "$arch: docs/HANDHELDS.md does not list ${f#"$game/"}"
    done
    # Everything loads from libs/ with every symbol bound (the device's SDL 2 aside, which
    # sdl12-compat opens as it starts).
    for f in "$game/saucer-range" "${libs[@]}"; do
        [ "${f##*/}" = "$loader" ] && continue
        env -i LD_BIND_NOW=1 LD_WARN=1 "$qemu" -L "$device" "$game/libs/glibc/$loader" \
            --library-path "$game/libs:$game/libs/glibc:$game/libs/gcc-runtime" --list "$f" \
            >"$work/list.txt" 2>&1 || fail "$arch: ${f##*/} does not load: $(cat "$work/list.txt")"
        ! grep -E 'not found|undefined symbol' "$work/list.txt" ||
            fail "$arch: ${f##*/} does not load from libs/ alone"
        ! grep '=>' "$work/list.txt" | grep -v "=> $game/libs/" ||
            fail "$arch: ${f##*/} loads a library from outside libs/"
    done

    # A read-only card mounted noexec on a device whose C library is older than the game's: the
    # scores go to the player's data directory, through XDG_DATA_HOME on arm64 and HOME on armhf,
    # the copy of the program to XDG_RUNTIME_DIR on arm64 and the temporary directory on armhf,
    # and the program runs on the game's own C library, with the game's own C++ runtime where the
    # device's is older too (arm64 here) and the device's where it is as new (armhf here).
    local older=$work/device-older-$arch cxx=older own_cxx="the game's own C++ runtime (GLIBCXX_3.4.*)"
    local ran_cxx="*/saucer-range*/libs/gcc-runtime/libstdc++.so.6"
    local device_cxx="the device's C++ runtime (/usr/lib/$triplet/libstdc++.so.6, GLIBCXX_3.4.*)"
    local expect_cxx=$own_cxx
    if [ "$arch" = armhf ]; then
        cxx=same expect_cxx=$device_cxx ran_cxx=/usr/lib/$triplet/libstdc++.so.6
    fi
    with_runtime "$device" "$older" "$triplet" "$loader" older "$cxx"
    local ro="$work/read-only card $arch" data=$work/data-$arch tmp=$work/tmp-$arch
    mkdir -p "$data" "$tmp" "$home/ro"
    mkdir -m 700 "$work/run-ro-$arch"
    unpack "$zip" "$ro" "$qemu" "$older" LD_DEBUG=files
    local vars=(HOME="$home/ro" TMPDIR="$tmp") kept_in=$home/ro/.local/share/saucer-range
    if [ "$arch" = arm64 ]; then
        vars+=(XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$work/run-ro-$arch")
        kept_in=$data/saucer-range
    fi
    status=0
    on_device "$elsewhere" "$older" "$ro" env -i PATH=/usr/bin:/bin "${vars[@]}" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        dash "$ro/saucer-range/saucer-range.sh" --verify "$kept.replay" "$kept.digests" \
        >"$work/out-ro-$arch.txt" || status=$?
    played "$arch on a read-only card" "$status" "$kept_in" "$work/out-ro-$arch.txt" \
        "the game's own C library (GLIBC_2.*; the device's /usr/lib/$triplet/libc.so.6 has GLIBC_2.*)" \
        "$expect_cxx"
    ran_on "$arch on a read-only card" "$kept_in/saucer-range.log" \
        "*/saucer-range*/libs/glibc/libc.so.6" "$ran_cxx"
    grep -q "is read-only: the scores, the saved herd and this log are kept in $kept_in\$" \
        "$kept_in/saucer-range.log" || fail "$arch: the log does not say where the scores went"
    grep -q 'cannot run programs: running a copy in' "$kept_in/saucer-range.log" ||
        fail "$arch: the log does not say the program ran from a copy"
    if [ "$arch" = arm64 ]; then
        compgen -G "$work/run-ro-$arch/saucer-range/copy-*/libs/glibc/$loader" >/dev/null ||
            fail "$arch: no copy in XDG_RUNTIME_DIR"
    else
        [ -n "$(ls "$tmp")" ] || fail "$arch: no copy in the temporary directory"
    fi
    [ -z "$(ls -A "$elsewhere")" ] && [ ! -e "$ro/saucer-range/topten" ] &&
        [ ! -e "$ro/saucer-range/saucer-range.log" ] || fail "$arch: the game wrote outside $kept_in"

    # A card whose path holds ';' and ':' (as FAT and exFAT allow), which the loader would split
    # its library path at, on a device whose C library is as new as the game's (the same glibc):
    # the program runs through a link with a plain path in the temporary directory, on the
    # device's loader and C library, and on the device's C++ runtime where it has one as new
    # (arm64 here), else the game's own (armhf here).
    local current=$work/device-current-$arch card_new="$work/new firmware; card:$arch"
    local tmp_new=$work/tmp-new-$arch
    cxx=same expect_cxx=$device_cxx ran_cxx=/usr/lib/$triplet/libstdc++.so.6
    if [ "$arch" = armhf ]; then
        cxx= expect_cxx=$own_cxx ran_cxx="$tmp_new/saucer-range.*/card/libs/gcc-runtime/libstdc++.so.6"
    fi
    with_runtime "$device" "$current" "$triplet" "$loader" same "$cxx"
    unpack "$zip" "$card_new" "$qemu" "$current" LD_DEBUG=files
    mkdir -p "$tmp_new"
    status=0
    on_device "$elsewhere" "$current" "" env -i PATH="$work/busybox" HOME="$home" TMPDIR="$tmp_new" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$work/busybox/sh" "$card_new/saucer-range/saucer-range.sh" \
        --verify "$kept.replay" "$kept.digests" >"$work/out-new-$arch.txt" || status=$?
    played "$arch on a newer firmware" "$status" "$card_new/saucer-range" "$work/out-new-$arch.txt" \
        "the device's C library (/usr/lib/$triplet/libc.so.6, GLIBC_2.*; the game's own has GLIBC_2.*)" \
        "$expect_cxx"
    ran_on "$arch on a newer firmware" "$card_new/saucer-range/saucer-range.log" \
        "/usr/lib/$triplet/libc.so.6" "$ran_cxx"
    grep -q "running it through the link $tmp_new/saucer-range\.[^/]*/card\$" \
        "$card_new/saucer-range/saucer-range.log" ||
        fail "$arch: the card with ';' and ':' in its path did not run through a link"

    # SELECT and START held together for a second on a game controller leave the game, started
    # through "Saucer Range.sh": SDL 2's virtual controller, preloaded into the game, presses its
    # buttons as the script says (tests/preload/virtual_pad.cpp, built for the ARM program here).
    # Without the way out the game would wait on for ever; a minute is ample.
    local pad=$work/virtual_pad-$arch.so way_out="$work/way out $arch"
    "$triplet-g++" -std=c++20 -O1 -shared -fPIC -isystem "$sysroot/usr/include" \
        "$root/tests/preload/virtual_pad.cpp" -o "$pad" -ldl || fail "$arch: cannot build the virtual pad"
    # Start and A on the two title pictures, B on DEFEND THE HERD and GET A NEW HERD, which bring
    # the game into play on time, then Back (SELECT) and Start held for two seconds: the way out
    # holds on whatever screen they reach.
    printf '%s\n' "300 button 6 1" "400 button 6 0" "3500 button 0 1" "3600 button 0 0" \
        "6000 button 1 1" "6100 button 1 0" "6600 button 1 1" "6700 button 1 0" \
        "8000 button 4 1" "8100 button 6 1" "10100 button 4 0" "10100 button 6 0" \
        >"$work/pad-$arch.script"
    unpack "$zip" "$way_out" "$qemu" "$device" LD_PRELOAD="$pad" SAUCER_VIRTUAL_PAD="$work/pad-$arch.script"
    status=0
    on_device "$elsewhere" "$device" "" timeout 60 env -i PATH="$work/busybox" HOME="$home" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$work/busybox/sh" "$way_out/Saucer Range.sh" >"$work/out-way-out-$arch.txt" 2>&1 || status=$?
    local log=$way_out/saucer-range/saucer-range.log
    if [ "$status" -ne 0 ] || ! grep -qx 'saucer-range: SELECT and START held: leaving the game' "$log"; then
        cat "$log" "$work/out-way-out-$arch.txt" 2>/dev/null || true
        fail "$arch: SELECT and START held did not leave the game (status $status)"
    fi
    echo "$arch: SELECT and START held left the game"
}

check arm64
check armhf
echo "both handheld packages played from a card, a read-only card and a newer firmware's card, and left on SELECT and START"
