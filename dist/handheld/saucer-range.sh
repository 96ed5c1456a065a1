#!/bin/sh
# Starts Saucer Range on a Linux handheld that has SDL 2, from the game's folder wherever it lies
# and wherever this script is started from (a firmware's menu, a terminal, a path with spaces).
#
# The program runs on the SDL 1.2 libraries in libs/ and the device's own SDL 2 (with its video,
# input and sound drivers), found in the device's library directories. The C library is the
# device's where it is at least as new as the game's own in libs/glibc/ (glibc 2.36), which a
# newer firmware's SDL 2 and drivers need; otherwise the game's own, with its loader, so that an
# older firmware's does not matter. The C++ runtime is chosen in the same way (libs/gcc-runtime/).
# The game starts fullscreen, on the video driver SDL 2 chooses (or the firmware names in
# SDL_VIDEODRIVER), and says in the log which one shows it; everything it writes on standard
# error is added to saucer-range.log. Written for a plain POSIX sh: many firmwares have only
# busybox's, whose test, run as root, reads only the mode bits, so whether the card can be
# written or can run programs is found by trying.

# Started with this set, the script only shows that it could be run: a card mounted noexec runs
# nothing, whatever the files' modes say (see runs_from below).
if [ -n "${SAUCER_RANGE_RUN_TEST:-}" ]; then exit 0; fi

# The script's own cd takes the path it is given, not one found through a CDPATH (which would
# also print the folder it found).
unset CDPATH

# The terminal's standard error, kept for the refusals once standard error goes to the log (or
# nothing, where a menu starts the script with standard error closed).
command exec 3>&2 || command exec 3>/dev/null
here=
data=
log=

# One line on standard error, which goes to the log once the log is open.
say() {
    printf 'saucer-range.sh: %s\n' "$*" >&2
}

# The log is a regular file, or nothing yet: never a link, which would write wherever it
# leads, nor a FIFO or a device, which would hold the start for ever.
loggable() {
    [ ! -L "$1" ] && { [ ! -e "$1" ] || [ -f "$1" ]; }
}

# From here on, standard error goes to the end of the log FILE, which gets the start's date line.
open_log() {
    # (true, not :, whose failed redirection would end a POSIX shell.)
    loggable "$1" && { true >>"$1"; } 2>/dev/null || return 1
    exec 2>>"$1"
    log=$1
    printf '==== %s saucer-range started\n' "$(date '+%Y-%m-%d %H:%M:%S')" >&2
}

# Ends the start with STATUS and one line, written in a log the player finds without a terminal
# (the game folder's, else the data folder's), and on the terminal with the log's place.
refuse() {
    status=$1
    shift
    if [ -z "$log" ]; then
        { [ -n "$here" ] && open_log "$here/saucer-range.log"; } ||
            { [ -n "$data" ] && [ -d "$data" ] && open_log "$data/saucer-range.log"; }
    fi
    say "$*"
    if [ -n "$log" ]; then
        printf 'saucer-range.sh: %s (written in %s too)\n' "$*" "$log" >&3
    fi
    exit "$status"
}

# A folder can be written when a file can be made in it.
writable() {
    made=$(mktemp "$1/.saucer-range-write-test.XXXXXX" 2>/dev/null) && rm -f "$made"
}

# The folder this script is in. A relative path is given as ./PATH, so that one beginning with
# - is not taken for an option.
case $0 in
/*) here=${0%/*} ;;
*/*) here=./${0%/*} ;;
*) here=. ;;
esac
here=$(cd "${here:-/}" && pwd -P) || {
    here=
    refuse 1 "cannot find the folder of $0"
}

# Scores, the saved herd and the log stay beside the game; where the folder cannot be written
# (a read-only card) they go to the player's own data directory, which reaches the game's
# pictures and sounds through links.
data=$here
moved=
if ! writable "$here"; then
    data=
    case ${XDG_DATA_HOME:-} in
    /*) data=$XDG_DATA_HOME/saucer-range ;;
    *) case ${HOME:-} in /*) data=$HOME/.local/share/saucer-range ;; esac ;;
    esac
    if [ -z "$data" ]; then
        refuse 1 "$here is read-only and neither XDG_DATA_HOME nor HOME names a directory for the scores"
    fi
    { mkdir -p "$data" 2>/dev/null && writable "$data"; } ||
        refuse 1 "$here is read-only and $data cannot be made or written"
    for d in bmp wav; do
        # A link of an earlier start is pointed here again; a directory of the player's own stays.
        if [ -L "$data/$d" ] || [ ! -e "$data/$d" ]; then
            rm -f "$data/$d"
            ln -s "$here/$d" "$data/$d" || refuse 1 "cannot link $data/$d to the game's $d"
        fi
    done
    moved="$here is read-only: the scores, the saved herd and this log are kept in $data"
fi

# The log keeps the latest starts: past 32 KB it is cut to its last 16 KB (from a line's
# start), so that with one start's lines it stays well under 64 KB. The cut is written to a new
# file of its own, never through a name that a link could stand on. From here on everything
# written on standard error, the game's lines too, is added to it.
data_log=$data/saucer-range.log
if [ -f "$data_log" ] && [ ! -L "$data_log" ] && [ $(($(wc -c <"$data_log"))) -gt 32768 ]; then
    if cut=$(mktemp "$data_log.XXXXXX"); then
        { tail -c 16384 "$data_log" | sed 1d >"$cut" && mv -f "$cut" "$data_log"; } || rm -f "$cut"
    fi
fi
open_log "$data_log" || say "$data_log is not a regular file that can be written: this start is not logged"
if [ -n "$moved" ]; then say "$moved"; fi

# The bundled loader names the processor, and so the device's loader and library directories.
own=$here/libs/glibc
for loader in "$own"/ld-linux-*; do :; done
loader=${loader##*/}
case $loader in
ld-linux-aarch64.so.1) triplet=aarch64-linux-gnu bits=64 ;;
ld-linux-armhf.so.3) triplet=arm-linux-gnueabihf bits=32 ;;
*) refuse 1 "no loader in $own: unpack the whole saucer-range folder again" ;;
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

# Where the program runs from. It must be executable, and the game's loader where that is used:
# an unzip that drops file modes leaves them without the bit, which is put back. The card must
# also let programs run: one mounted noexec runs nothing, and no loader, the device's either,
# maps a program from it. Which of them holds is found by running this script from there.
runs_from() {
    [ -x "$1/saucer-range" ] && { [ -z "$c_dir" ] || [ -x "$1/$c_dir/$loader" ]; } &&
        SAUCER_RANGE_RUN_TEST=1 "$1/saucer-range.sh" </dev/null >/dev/null 2>&1
}

# The loader reads its library path as a list split at ':' and ';', and puts values of its own
# in place of $ORIGIN, $LIB and $PLATFORM: a folder whose path holds one of these characters is
# run through a link with a plain path.
plain() {
    case $1 in *':'* | *';'* | *'$'*) return 1 ;; esac
}

uid=$(id -u)

# A directory of the player's own, not a link, that nobody else may enter: copies of the game
# are kept and run only in such a place, where nobody else can change them.
private_dir() {
    # (ls -n is busybox's way to an owner's number; stat -c is not in every busybox.)
    # shellcheck disable=SC2012
    [ -d "$1" ] && [ ! -L "$1" ] &&
        ls -ldn "$1" 2>/dev/null | {
            read -r mode _ owner _ && [ "$owner" = "$uid" ] &&
                case $mode in drwx------ | drwx------.) ;; *) false ;; esac
        }
}

# The place for the copy or the link, kept from one start to the next: saucer-range in
# $XDG_RUNTIME_DIR where that is the player's own and private, else the player's own private
# saucer-range.* that mktemp made in the temporary directory at an earlier start, or a new one.
# Other such directories of the player's are copies that an earlier script left, and go.
keeping_place() {
    case ${XDG_RUNTIME_DIR:-} in
    '') ;;
    /*)
        if private_dir "$XDG_RUNTIME_DIR"; then
            mkdir -m 700 "$XDG_RUNTIME_DIR/saucer-range" 2>/dev/null
            if private_dir "$XDG_RUNTIME_DIR/saucer-range"; then
                echo "$XDG_RUNTIME_DIR/saucer-range"
                return 0
            fi
            say "$XDG_RUNTIME_DIR/saucer-range is not the player's own private directory"
        else
            say "XDG_RUNTIME_DIR ($XDG_RUNTIME_DIR) is not the player's own private directory"
        fi
        ;;
    *) say "XDG_RUNTIME_DIR ($XDG_RUNTIME_DIR) is not an absolute path" ;;
    esac
    tmp=${TMPDIR:-/tmp}
    case $tmp in /*) ;; *) tmp=/tmp ;; esac
    found=
    for d in "$tmp"/saucer-range.*; do
        if private_dir "$d"; then
            if [ -z "$found" ]; then found=$d; else rm -rf "$d"; fi
        fi
    done
    if [ -n "$found" ]; then echo "$found"; else mktemp -d "$tmp/saucer-range.XXXXXX"; fi
}

run=$here
card_runs=yes
if ! runs_from "$here"; then
    chmod 755 "$own/$loader" "$here/saucer-range" "$here/saucer-range.sh" 2>/dev/null
    runs_from "$here" || card_runs=
fi
if [ -z "$card_runs" ] || ! plain "$here"; then
    if [ -n "$card_runs" ]; then
        lacking="the loader cannot take the path of $here (':', ';' or '\$') and there is no place for a link to it"
    else
        lacking="$here cannot run programs and there is no place for a copy"
    fi
    { place=$(keeping_place) && [ -n "$place" ]; } || refuse 126 "$lacking"
    plain "$place" || refuse 126 "the loader cannot take the path of $place (':', ';' or '\$')"
    # Where the card runs programs only the link is kept; else one copy for each version of the
    # program and libs/ (told by their checksum, read only then), made whole before it takes its
    # name and used again at the next start. The copies of other versions, and a copy that stopped
    # half-made, go. Without md5sum the copy is made afresh each time.
    version=
    if [ -z "$card_runs" ]; then
        sum=$(cat "$here/saucer-range" "$here"/libs/*.so.* "$here"/libs/glibc/* \
            "$here"/libs/gcc-runtime/* 2>/dev/null | md5sum 2>/dev/null)
        case ${sum%% *} in
        *[!0-9a-f]* | '') version=copy ;;
        *) version=copy-${sum%% *} ;;
        esac
    fi
    for d in "$place"/*; do
        case ${d##*/} in "$version" | card) ;; *) rm -rf "$d" ;; esac
    done
    if [ -n "$card_runs" ]; then
        run=$place/card
        { rm -f "$run" && ln -s "$here" "$run"; } || refuse 126 "cannot link $run to $here"
        say "the loader cannot take the path of $here (':', ';' or '\$'): running it through the link $run"
    else
        run=$place/$version
        if [ "$version" = copy ] || ! runs_from "$run"; then
            rm -rf "$run"
            {
                made=$(mktemp -d "$place/new.XXXXXX") &&
                    cp -R "$here/libs" "$here/saucer-range" "$here/saucer-range.sh" "$made/" &&
                    chmod 755 "$made/libs/glibc/$loader" "$made/saucer-range" "$made/saucer-range.sh" &&
                    mv "$made" "$run"
            } || refuse 126 "$here cannot run programs and no copy can be made in $place"
            runs_from "$run" || refuse 126 "$here cannot run programs, nor can $run"
        fi
        say "$here cannot run programs: running a copy in $run"
    fi
fi

# libs/, then the game's C and C++ runtime where they are used, then the device's directories.
paths=$run/libs${c_dir:+:$run/$c_dir}${cxx_dir:+:$run/$cxx_dir}$devlibs
starter=$device_loader
if [ -n "$c_dir" ]; then starter=$run/$c_dir/$loader; fi
say "running on $c_lib and $cxx_lib"

cd "$data" || refuse 1 "cannot enter $data"
exec "$starter" --library-path "$paths" "$run/saucer-range" --fullscreen "$@" 3>&-
