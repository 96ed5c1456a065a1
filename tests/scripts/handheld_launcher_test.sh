#!/usr/bin/env bash
# The SDL 2 packages' launch script (dist/handheld/saucer-range.sh) on the cards and firmwares
# players have, under busybox's sh with busybox's tools alone and under dash, as root (in a user
# namespace of its own) in a small root of its own on a tmpfs, so that nothing it does can reach
# this machine's files:
# - a card mounted noexec: the program runs from one copy, kept from start to start (four
#   starts, no $XDG_RUNTIME_DIR), with the copies of other versions removed;
# - a read-only card: the scores and the log go to the player's data directory; with HOME empty
#   or unset and no XDG_DATA_HOME the start is refused with the script's own line;
# - a card path holding ';' and ':', or '$LIB': the loader is given a plain path;
# - a FIFO named saucer-range.log, and a link planted where the log's cut was written;
# - a runtime directory that is not the player's own and private;
# - a refusal, found in the log and named on the terminal;
# - a display card and no driver named: SDL chooses;
# - a start path beginning with '-', and an exported CDPATH.
# The game's loader is stood in for by a script that finds libs/ on its library path as the
# real loader does (split at ':' and ';', with no '$' token of its own) and reports how it was
# started. scripts/check-handheld-zips.sh starts the real packages under qemu.
#   tests/scripts/handheld_launcher_test.sh [root]
set -uo pipefail
root=$(cd "${1:-.}" && pwd)

if [ "${2:-}" != --inside ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # A runtime directory of someone else's, which only this machine's root can make.
    mkdir -m 700 "$work/foreign"
    chown 12345 "$work/foreign" 2>/dev/null || rmdir "$work/foreign"
    unshare --user --map-root-user --mount bash "$0" "$root" --inside "$work"
    exit
fi
work=$3
launcher=$root/dist/handheld/saucer-range.sh
failures=0

fail() {
    echo "handheld_launcher_test: ${shell_name:-}: $*" >&2
    failures=$((failures + 1))
}

# The small root: this machine's /usr and its top-level links, read-only, a /dev of its own with
# a display card, and tmpfs everywhere else.
box=$work/box
mkdir -p "$box"
mount -t tmpfs tmpfs "$box" || exit 1
for top in usr bin sbin lib lib32 lib64 libx32; do
    if [ -L "/$top" ]; then
        ln -s "$(readlink "/$top")" "$box/$top"
    elif [ -d "/$top" ]; then
        mkdir "$box/$top" && mount --rbind "/$top" "$box/$top" &&
            mount -o remount,bind,ro "$box/$top" || exit 1
    fi
done
mkdir -p "$box/dev/dri" "$box/tmp" "$box/media" "$box/run" "$box/home/player" "$box/bb" "$box/work"
chmod 1777 "$box/tmp"
mount -t tmpfs tmpfs "$box/dev" && mkdir "$box/dev/dri" && : >"$box/dev/dri/card0" || exit 1
for node in null zero tty random urandom; do
    : >"$box/dev/$node" && mount --bind "/dev/$node" "$box/dev/$node" || exit 1
done
busybox --install -s "$box/bb" || exit 1
# Where the stand-in writes its report.
mkdir -p "$work/shared" && mount --bind "$work/shared" "$box/work" || exit 1
report=$work/shared/report
if [ -d "$work/foreign" ]; then
    mkdir "$box/run/foreign" && mount --bind "$work/foreign" "$box/run/foreign" || exit 1
fi

# The stand-in for the game's loader: it needs libs/ on its library path, as the real one needs
# the SDL 1.2 library there, and writes how it was started to $SAUCER_TEST_REPORT.
cat >"$work/loader" <<'EOF'
#!/bin/sh
[ "$1" = --library-path ] || exit 127
libs=$(printf '%s\n' "$2" | tr ':;' '\n\n' | while IFS= read -r dir; do
    case $dir in *'$'*) continue ;; esac
    if [ -f "$dir/libSDL-1.2.so.0" ]; then echo "$dir"; break; fi
done)
if [ -z "$libs" ]; then
    echo "error while loading shared libraries: libSDL-1.2.so.0: cannot open shared object file" >&2
    exit 127
fi
{
    echo "loader $0"
    echo "libs $libs"
    echo "program $3"
    echo "cwd $(pwd)"
    echo "driver ${SDL_VIDEODRIVER-none}"
    shift 3
    echo "args $*"
} >"$SAUCER_TEST_REPORT"
echo "the game played" >&2
EOF

# Lays out the game's folder DIR/saucer-range with the program PROGRAM, as a careful unzip
# leaves it (the exec bits kept).
game() {
    local dir=$1/saucer-range
    mkdir -p "$dir/libs/glibc" "$dir/libs/gcc-runtime" "$dir/bmp" "$dir/wav"
    cp "$launcher" "$dir/saucer-range.sh"
    echo "${2:-the program}" >"$dir/saucer-range"
    cp "$work/loader" "$dir/libs/glibc/ld-linux-aarch64.so.1"
    echo "an SDL 1.2" >"$dir/libs/libSDL-1.2.so.0"
    printf 'GLIBC_2.17\0GLIBC_2.36\0' >"$dir/libs/glibc/libc.so.6"
    printf 'GLIBCXX_3.4.30\0' >"$dir/libs/gcc-runtime/libstdc++.so.6"
    : >"$dir/libs/gcc-runtime/libgcc_s.so.1"
    chmod 755 "$dir/saucer-range.sh" "$dir/saucer-range" "$dir/libs/glibc/ld-linux-aarch64.so.1"
}

# A card at PATH inside the small root holding the game: a plain folder (rw), or a tmpfs mounted
# noexec or read-only (ro).
card() {
    local at=$box$1 options=$2
    mkdir -p "$at" || exit 1
    if [ "$options" = noexec ]; then mount -t tmpfs -o noexec tmpfs "$at" || exit 1; fi
    game "$at"
    if [ "$options" = ro ]; then mount --bind "$at" "$at" && mount -o remount,bind,ro "$at" || exit 1; fi
}

# Starts SCRIPT (as the shell is given it) from the directory FROM in the small root, with only
# the variables VAR=VALUE... set besides TMPDIR=/tmp and HOME=/home/player, which they may
# replace (HOME is left unset after --no-home); the status in $status, what reached the terminal
# in $work/terminal, the stand-in's report in $report.
start() {
    local from=$1 script=$2 home=(HOME=/home/player)
    shift 2
    if [ "${1:-}" = --no-home ]; then
        home=()
        shift
    fi
    rm -f "$report"
    status=0
    timeout 30 chroot "$box" /usr/bin/env -i -C "$from" PATH="$path" "${home[@]}" TMPDIR=/tmp \
        SAUCER_TEST_REPORT=/work/report "$@" "${shell[@]}" -- "$script" --an-option \
        >"$work/terminal" 2>&1 || status=$?
}

# What the stand-in reported for WHAT (loader, libs, program, cwd, driver, args).
reported() {
    sed -n "s/^$1 //p" "$report" 2>/dev/null
}

# The start played: status 0 and the stand-in's report, with the launcher's option passed on.
played() {
    if [ "$status" -ne 0 ] || [ "$(reported args)" != "--fullscreen --an-option" ]; then
        fail "$1: the game did not start (status $status): $(cat "$work/terminal")"
        return 1
    fi
}

# The lines of the log LOG (a path in the small root) of its last start.
last_start() {
    sed -n '/^==== .* saucer-range started$/h; /^==== .* saucer-range started$/!H; ${x;p}' "$box$1"
}

noexec_card_keeps_one_copy() {
    local at=/media/$shell_name-noexec
    card "$at" noexec
    # A copy that an earlier script left in the temporary directory, which goes.
    mkdir -m 700 "$box/tmp/saucer-range.earlier" && : >"$box/tmp/saucer-range.earlier/saucer-range"
    local n
    for n in 1 2 3 4; do
        start / "$at/saucer-range/saucer-range.sh"
        played "noexec card, start $n" || return
    done
    local places=("$box"/tmp/saucer-range.*)
    [ "${#places[@]}" -eq 1 ] || fail "four starts on a noexec card left ${#places[@]} copies: ${places[*]}"
    local copies=("${places[0]}"/*)
    [ "${#copies[@]}" -eq 1 ] && [[ ${copies[0]##*/} == copy-* ]] ||
        fail "the kept place holds ${copies[*]##*/}, not one copy"
    [[ $(reported loader) == /tmp/saucer-range.*/copy-*/libs/glibc/ld-linux-aarch64.so.1 ]] ||
        fail "the noexec card's program did not run from the copy: $(reported loader)"
    [ "$(reported cwd)" = "$at/saucer-range" ] || fail "the scores are not kept on the noexec card"
    last_start "$at/saucer-range/saucer-range.log" | grep -q 'cannot run programs: running a copy in' ||
        fail "the log does not say the program ran from a copy"
    # Another version of the program: its own copy, the old one gone.
    echo "the next program" >"$box$at/saucer-range/saucer-range"
    start / "$at/saucer-range/saucer-range.sh"
    played "noexec card, another version" || return
    copies=("$box"/tmp/saucer-range.*/*)
    [ "${#copies[@]}" -eq 1 ] && [ "$(cat "${copies[0]}/saucer-range")" = "the next program" ] ||
        fail "another version's start left ${copies[*]##*/}"
    rm -rf "$box"/tmp/saucer-range.*
}

read_only_card_moves_the_scores() {
    local at=/media/$shell_name-ro kept=/home/player/.local/share/saucer-range
    card "$at" ro
    start /media "$at/saucer-range/saucer-range.sh"
    played "read-only card" || return
    [ "$(reported cwd)" = "$kept" ] || fail "on a read-only card the game ran in $(reported cwd)"
    last_start "$kept/saucer-range.log" | grep -q "is read-only: the scores, the saved herd and this log are kept in $kept\$" ||
        fail "the data directory's log does not say where the scores went"
    [ "$(reported loader)" = "$at/saucer-range/libs/glibc/ld-linux-aarch64.so.1" ] ||
        fail "a read-only card that runs programs ran a copy"
    rm -rf "$box/home/player/.local"

    # No data directory named: refused with the script's own line, nothing made in /.
    local home
    for home in --no-home HOME= "HOME=relative/home"; do
        start / "$at/saucer-range/saucer-range.sh" "$home"
        [ "$status" -eq 1 ] && grep -q 'is read-only and neither XDG_DATA_HOME nor HOME names a directory for the scores' "$work/terminal" ||
            fail "$home on a read-only card: status $status, $(cat "$work/terminal")"
        [ ! -e "$box/.local" ] && [ ! -e "$box/media/relative" ] && [ ! -e "$box/relative" ] ||
            fail "$home on a read-only card made a data directory"
        rm -rf "$box/.local" "$box/relative"
    done
}

loader_gets_a_plain_path() {
    local at
    for at in "/media/$shell_name games; 2:1" "/media/$shell_name \$LIB"; do
        card "$at" rw
        start / "$at/saucer-range/saucer-range.sh"
        played "a card at $at" || continue
        [[ $(reported libs) == /tmp/saucer-range.*/card/libs ]] ||
            fail "a card at $at was given to the loader as $(reported libs)"
        [ "$(reported cwd)" = "$at/saucer-range" ] || fail "a card at $at: the game ran in $(reported cwd)"
    done
    rm -rf "$box"/tmp/saucer-range.*
}

only_a_regular_file_is_the_log() {
    local at=/media/$shell_name-fifo
    card "$at" rw
    mkfifo "$box$at/saucer-range/saucer-range.log"
    start / "$at/saucer-range/saucer-range.sh"
    played "a FIFO as the log" || return
    [ -p "$box$at/saucer-range/saucer-range.log" ] || fail "the FIFO was replaced"
    grep -q 'saucer-range.log is not a regular file that can be written: this start is not logged' "$work/terminal" ||
        fail "a FIFO as the log: the terminal was not told: $(cat "$work/terminal")"

    # A long log, and a link planted where a cut used to be written.
    at=/media/$shell_name-planted
    card "$at" rw
    local game=$box$at/saucer-range
    seq -f 'an earlier start, line %05g of a long log' 1000 >"$game/saucer-range.log"
    echo "not the log's" >"$box/home/player/target"
    ln -s /home/player/target "$game/saucer-range.log.new"
    start / "$at/saucer-range/saucer-range.sh"
    played "a long log" || return
    [ "$(cat "$box/home/player/target")" = "not the log's" ] || fail "the log's cut was written through a link"
    [ -f "$game/saucer-range.log" ] && [ ! -L "$game/saucer-range.log" ] &&
        [ "$(stat -c %s "$game/saucer-range.log")" -lt 20000 ] &&
        head -n 1 "$game/saucer-range.log" | grep -Eq '^an earlier start, line [0-9]{5} of a long log$' ||
        fail "the long log was not cut to its last lines"
    rm -f "$box/home/player/target"
}

runtime_dir_only_when_own_and_private() {
    local at=/media/$shell_name-runtime
    local mine=/run/$shell_name-mine shared=/run/$shell_name-shared
    card "$at" noexec
    mkdir -m 700 "$box$mine" && mkdir -m 777 "$box$shared" || exit 1
    start / "$at/saucer-range/saucer-range.sh" XDG_RUNTIME_DIR=$mine
    played "a private runtime directory" || return
    [[ $(reported loader) == $mine/saucer-range/copy-*/* ]] ||
        fail "the player's own runtime directory was not used: $(reported loader)"
    local dir
    for dir in "$shared" /run/foreign; do
        [ -d "$box$dir" ] || continue
        start / "$at/saucer-range/saucer-range.sh" XDG_RUNTIME_DIR=$dir
        played "XDG_RUNTIME_DIR=$dir" || continue
        [[ $(reported loader) == /tmp/saucer-range.*/copy-*/* ]] ||
            fail "with XDG_RUNTIME_DIR=$dir the program ran from $(reported loader)"
        [ -z "$(ls -A "$box$dir" 2>/dev/null)" ] || fail "the script wrote into $dir"
        last_start "$at/saucer-range/saucer-range.log" |
            grep -q "XDG_RUNTIME_DIR ($dir) is not the player's own private directory" ||
            fail "the log does not say why $dir was not used"
    done
    rm -rf "$box"/tmp/saucer-range.*
}

refusals_reach_the_log() {
    # A noexec card and a noexec temporary directory: nowhere to run the program.
    local at=/media/$shell_name-nowhere
    card "$at" noexec
    mkdir -p "$box/tmp-noexec" && mount -t tmpfs -o noexec tmpfs "$box/tmp-noexec" || exit 1
    start / "$at/saucer-range/saucer-range.sh" TMPDIR=/tmp-noexec
    local log=$at/saucer-range/saucer-range.log
    [ "$status" -eq 126 ] || fail "nowhere to run the program: status $status"
    last_start "$log" | grep -q "^saucer-range.sh: $at/saucer-range cannot run programs, nor can /tmp-noexec/" ||
        fail "the refusal is not in the card's log"
    grep -q "cannot run programs, nor can .* (written in $log too)\$" "$work/terminal" ||
        fail "the terminal's refusal does not say where the log is: $(cat "$work/terminal")"
    umount "$box/tmp-noexec"
}

sdl_chooses_the_display() {
    local at=/media/$shell_name-display
    card "$at" rw
    start / "$at/saucer-range/saucer-range.sh"
    played "a display card" || return
    [ "$(reported driver)" = none ] || fail "with a display card SDL was asked for $(reported driver)"
    start / "$at/saucer-range/saucer-range.sh" SDL_VIDEODRIVER=mali
    played "the firmware's driver" || return
    [ "$(reported driver)" = mali ] || fail "the firmware's own driver did not stand"
}

start_paths() {
    card "/media/-$shell_name" rw
    start /media "-$shell_name/saucer-range/saucer-range.sh"
    played "a start path beginning with -" &&
        [ "$(reported cwd)" = "/media/-$shell_name/saucer-range" ] ||
        fail "a start path beginning with - ran in $(reported cwd)"

    # CDPATH leads to another saucer-range/ of the same name (and its cd would print it).
    card "/media/$shell_name-cd" rw
    mkdir -p "$box/decoy/$shell_name-cd/saucer-range"
    start /media "$shell_name-cd/saucer-range/saucer-range.sh" CDPATH=/decoy
    played "an exported CDPATH" &&
        [ "$(reported cwd)" = "/media/$shell_name-cd/saucer-range" ] ||
        fail "with CDPATH exported the game ran in $(reported cwd)"
}

for shell_name in busybox dash; do
    if [ "$shell_name" = busybox ]; then
        shell=(/usr/bin/busybox sh) path=/bb
    else
        shell=(/usr/bin/dash) path=/usr/bin:/bin
    fi
    noexec_card_keeps_one_copy
    read_only_card_moves_the_scores
    loader_gets_a_plain_path
    only_a_regular_file_is_the_log
    runtime_dir_only_when_own_and_private
    refusals_reach_the_log
    sdl_chooses_the_display
    start_paths
done
[ -d "$box/run/foreign" ] || echo "handheld_launcher_test: not run as root: no foreign runtime directory"
[ "$failures" -eq 0 ] || exit 1
echo "the launch script started the game on every card under busybox sh and dash"
