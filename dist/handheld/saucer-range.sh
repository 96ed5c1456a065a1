#!/bin/sh
# Starts Saucer Range on a Linux handheld that has SDL 2, from the game's folder wherever it lies
# and wherever this script is started from (a firmware's menu, a terminal, a path with spaces).
#
# The program runs on the SDL 1.2 libraries in libs/ and the device's own SDL 2 (with its video,
# input and sound drivers), found in the device's library directories. The C library is the
# device's where it is at least as new as the game's own in libs/glibc/ (glibc 2.36), which a
# newer firmware's SDL 2 and drivers need; otherwise the game's own, with its loader, so that an
# older firmware's does not matter. The C++ runtime is chosen in the same way (libs/gcc-runtime/).
# The game starts fullscreen; everything it writes on standard error is added to
# saucer-range.log. Written for a plain POSIX sh: many firmwares have only busybox's.

# One line on standard error, which goes to the log once the log is open.
say() {
    printf 'saucer-range.sh: %s\n' "$*" >&2
}

case $0 in
*/*) here=${0%/*} ;;
*) here=. ;;
esac
here=$(cd "$here" && pwd -P) || exit 1

# Scores, the saved herd and the log stay beside the game; where the folder cannot be written
# (a read-only card) they go to the player's own data directory, which reaches the game's
# pictures and sounds through links.
data=$here
moved=
if [ ! -w "$here" ]; then
    case ${XDG_DATA_HOME:-} in
    /*) data=$XDG_DATA_HOME/saucer-range ;;
    *) data=${HOME:-}/.local/share/saucer-range ;;
    esac
    case $data in
    /*) ;;
    *)
        say "$here is read-only and neither XDG_DATA_HOME nor HOME names a directory for the scores"
        exit 1
        ;;
    esac
    mkdir -p "$data" || {
        say "$here is read-only and $data cannot be made"
        exit 1
    }
    for d in bmp wav; do
        # A link of an earlier start is pointed here again; a directory of the player's own stays.
        if [ -L "$data/$d" ] || [ ! -e "$data/$d" ]; then
            rm -f "$data/$d"
            ln -s "$here/$d" "$data/$d" || {
                say "cannot link $data/$d to the game's $d"
                exit 1
            }
        fi
    done
    moved="$here is read-only: the scores, the saved herd and this log are kept in $data"
fi

# The log keeps the latest starts: past 32 KB it is cut to its last 16 KB (from a line's
# start), so that with one start's lines it stays well under 64 KB. From here on everything
# written on standard error, the game's lines too, is added to it.
log=$data/saucer-range.log
if [ -f "$log" ] && [ $(($(wc -c <"$log"))) -gt 32768 ]; then
    tail -c 16384 "$log" | sed 1d >"$log.new" && mv -f "$log.new" "$log"
fi
if { true >>"$log"; } 2>/dev/null; then exec 2>>"$log"; else say "cannot write $log"; fi
printf '==== %s saucer-range started\n' "$(date '+%Y-%m-%d %H:%M:%S')" >&2
if [ -n "$moved" ]; then say "$moved"; fi

# The bundled loader names the processor, and so the device's loader and library directories.
own=$here/libs/glibc
for loader in "$own"/ld-linux-*; do :; done
loader=${loader##*/}
case $loader in
ld-linux-aarch64.so.1) triplet=aarch64-linux-gnu bits=64 ;;
ld-linux-armhf.so.3) triplet=arm-linux-gnueabihf bits=32 ;;
*)
    say "no loader in $own: unpack the whole saucer-range folder again"
    exit 1
    ;;
esac

# The device's library directories, searched after the game's: the firmware's own library path
# (its absolute directories: the game runs elsewhere), then the usual ones, where the device's
# SDL 2 and what it loads are found. Each entry begins with a colon.
devlibs=
set -f
oldifs=$IFS
IFS=:
for d in ${LD_LIBRARY_PATH:-} /usr/lib/$triplet /lib/$triplet /usr/lib$bits /lib$bits /usr/lib /lib; do
    case $d in /*) devlibs=$devlibs:$d ;; esac
done
IFS=$oldifs
set +f

# What tells one processor's libraries from another's: the ELF class, the machine and the float
# ABI in the flags (32-bit ARM's hard or soft float), read without running anything.
kind() {
    for at in 4 18 37; do dd if="$1" bs=1 skip=$at count=1 2>/dev/null; done | tr -d '\000'
}

# The first NAME in the device's library directories that is of the same kind as the game's own
# OWN, as the loader would find it; empty where there is none.
device_lib() {
    want=$(kind "$2")
    found=
    set -f
    IFS=:
    for d in $devlibs; do
        if [ -n "$d" ] && [ -f "$d/$1" ] && [ "$(kind "$d/$1")" = "$want" ]; then
            found=$d/$1
            break
        fi
    done
    IFS=$oldifs
    set +f
    printf '%s' "$found"
}

# The highest of the symbol versions PREFIX.N that FILE holds (0 for none), given as the pattern
# PREFIX\.: a library keeps every version it ever defined, so the highest tells its age.
newest() {
    n=0
    for v in $(tr -cs 'A-Za-z0-9_.' '\n' <"$2" | grep "^$1[0-9][0-9]*\$"); do
        v=${v##*.}
        if [ "$v" -gt "$n" ]; then n=$v; fi
    done
    echo "$n"
}

# The C library: the device's, with its own loader, where it has one for this processor at least
# as new as the game's, since its SDL 2 and drivers may need its newer symbol versions; otherwise
# the game's own, on which an older firmware's SDL 2 runs. Only one of them is ever on the path.
own_c=$(newest 'GLIBC_2\.' "$own/libc.so.6")
device_loader=
for f in /lib/$loader /lib/$triplet/$loader /usr/lib/$triplet/$loader /usr/lib/$loader \
    /lib$bits/$loader /usr/lib$bits/$loader; do
    if [ -f "$f" ] && [ -x "$f" ] && [ "$(kind "$f")" = "$(kind "$own/$loader")" ]; then
        device_loader=$f
        break
    fi
done
device_libc=$(device_lib libc.so.6 "$own/libc.so.6")
device_c=0
if [ -n "$device_libc" ]; then device_c=$(newest 'GLIBC_2\.' "$device_libc"); fi
own_c_lib="the game's own C library (GLIBC_2.$own_c"
c_dir=libs/glibc
if [ -z "$device_loader" ]; then
    c_lib="$own_c_lib; the device has no $loader)"
elif [ -z "$device_libc" ]; then
    c_lib="$own_c_lib; the device has no libc.so.6 for this processor)"
elif [ "$device_c" -lt "$own_c" ]; then
    c_lib="$own_c_lib; the device's $device_libc has GLIBC_2.$device_c)"
else
    c_lib="the device's C library ($device_libc, GLIBC_2.$device_c; the game's own has GLIBC_2.$own_c)"
    c_dir=
fi

# The C++ runtime likewise: the device's own libstdc++ and libgcc_s where its libstdc++ is at
# least as new as the game's, since the device's drivers (mesa) may be C++ built by a newer GCC,
# which an older libstdc++ first on the path would keep from loading; otherwise the game's own.
# A newer libstdc++ runs on either C library: the device's older C library is what it was built on.
own_cxx=$(newest 'GLIBCXX_3\.4\.' "$here/libs/gcc-runtime/libstdc++.so.6")
device_cxx=$(device_lib libstdc++.so.6 "$here/libs/gcc-runtime/libstdc++.so.6")
device_cxx_n=0
if [ -n "$device_cxx" ]; then device_cxx_n=$(newest 'GLIBCXX_3\.4\.' "$device_cxx"); fi
if [ -n "$device_cxx" ] && [ "$device_cxx_n" -ge "$own_cxx" ] &&
    [ -n "$(device_lib libgcc_s.so.1 "$here/libs/gcc-runtime/libgcc_s.so.1")" ]; then
    cxx_lib="the device's C++ runtime ($device_cxx, GLIBCXX_3.4.$device_cxx_n)"
    cxx_dir=
else
    cxx_lib="the game's own C++ runtime (GLIBCXX_3.4.$own_cxx)"
    cxx_dir=libs/gcc-runtime
fi

# The program, and the game's loader where it is used, must be executable. An unzip that drops
# file modes leaves them without the bit, which is put back; where it cannot be (a read-only
# card, or one mounted noexec, from which no loader may map a program either) the program and
# libs/ run from a copy in a place that can run programs.
runnable() {
    [ -x "$1/saucer-range" ] && { [ -z "$c_dir" ] || [ -x "$1/$c_dir/$loader" ]; }
}
run=$here
if ! runnable "$here"; then
    chmod 755 "$own/$loader" "$here/saucer-range" "$here/saucer-range.sh" 2>/dev/null
fi
if ! runnable "$here"; then
    if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ] && [ -w "$XDG_RUNTIME_DIR" ]; then
        # The player's own runtime directory: one copy, made afresh at each start.
        run=$XDG_RUNTIME_DIR/saucer-range
        rm -rf "$run" && mkdir -m 700 "$run"
    else
        run=$(mktemp -d "${TMPDIR:-/tmp}/saucer-range.XXXXXX")
    fi || {
        say "$here cannot run programs and no copy can be made"
        exit 126
    }
    if ! cp -R "$here/libs" "$here/saucer-range" "$run/" ||
        ! chmod 755 "$run/libs/glibc/$loader" "$run/saucer-range" || ! runnable "$run"; then
        say "$here cannot run programs, nor can $run"
        exit 126
    fi
    say "$here cannot run programs: running a copy in $run"
fi

# libs/, then the game's C and C++ runtime where they are used, then the device's directories.
paths=$run/libs${c_dir:+:$run/$c_dir}${cxx_dir:+:$run/$cxx_dir}$devlibs
starter=$device_loader
if [ -n "$c_dir" ]; then starter=$run/$c_dir/$loader; fi
say "running on $c_lib and $cxx_lib"

# Without X or Wayland the game asks for SDL's video driver by name rather than let SDL settle
# on one that shows nothing: the kernel's display driver where the device has one, else the
# Mali framebuffer driver of older firmwares. The firmware's own choice, when it makes one,
# stands.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
    for card in /dev/dri/card*; do :; done
    if [ -e "$card" ]; then
        SDL_VIDEODRIVER=kmsdrm
    elif [ -e /dev/mali0 ] || [ -e /dev/mali ]; then
        SDL_VIDEODRIVER=mali
    fi
    if [ -n "${SDL_VIDEODRIVER:-}" ]; then
        export SDL_VIDEODRIVER
        say "no display named: asking SDL for its $SDL_VIDEODRIVER video driver"
    fi
fi

cd "$data" || exit 1
exec "$starter" --library-path "$paths" "$run/saucer-range" --fullscreen "$@"
