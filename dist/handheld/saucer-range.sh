#!/bin/sh
# Starts Saucer Range on a Linux handheld that has SDL 2, from the game's folder wherever it lies
# and wherever this script is started from (a firmware's menu, a terminal, a path with spaces).
#
# The program runs through the loader in libs/, on the C library, C++ runtime and SDL 1.2
# libraries there, so the age of the device's own C library does not matter; the device's SDL 2
# (with its video, input and sound drivers) is found in the device's own library directories.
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

# The loader names the processor, and so the device's library directories.
for loader in "$here"/libs/ld-linux-*; do :; done
loader=${loader##*/}
case $loader in
ld-linux-aarch64.so.1) triplet=aarch64-linux-gnu bits=64 ;;
ld-linux-armhf.so.3) triplet=arm-linux-gnueabihf bits=32 ;;
*)
    say "no loader in $here/libs: unpack the whole saucer-range folder again"
    exit 1
    ;;
esac

# The loader must be executable. An unzip that drops file modes leaves it without the bit,
# which is put back; where it cannot be (a read-only card, or one mounted noexec) the program
# and libs/ run from a copy in a place that can run programs.
run=$here
if [ ! -x "$here/libs/$loader" ]; then
    chmod 755 "$here/libs/$loader" "$here/saucer-range" "$here/saucer-range.sh" 2>/dev/null
fi
if [ ! -x "$here/libs/$loader" ]; then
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
        ! chmod 755 "$run/libs/$loader" "$run/saucer-range" || [ ! -x "$run/libs/$loader" ]; then
        say "$here cannot run programs, nor can $run"
        exit 126
    fi
    say "$here cannot run programs: running a copy in $run"
fi

# libs/ first, then the firmware's own library path (its absolute directories: the game runs
# elsewhere) and the usual directories, where the device's SDL 2 and what it loads are found.
paths=$run/libs
set -f
oldifs=$IFS
IFS=:
for d in ${LD_LIBRARY_PATH:-} /usr/lib/$triplet /lib/$triplet /usr/lib$bits /lib$bits /usr/lib /lib; do
    case $d in /*) paths=$paths:$d ;; esac
done
IFS=$oldifs
set +f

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
exec "$run/libs/$loader" --library-path "$paths" "$run/saucer-range" --fullscreen "$@"
