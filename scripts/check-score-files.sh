#!/usr/bin/env bash
# Runs the real program, on SDL's dummy drivers, with its score files in unlucky surroundings and
# stops it with SIGTERM once it has dealt with them:
#   - a FIFO named topten: the start neither waits on it nor writes it, and the signal ends it;
#   - a file size limit of 0 (ulimit -f 0): writing the table fails with one line, the game lives;
#   - a short topten linked from a shared directory, mode 0664 with its own group, and a killed
#     copy's temporary beside it: the table is written through the link, keeps its mode and
#     group, and the temporary is gone;
#   - an empty writable topten in a directory the player may not write to (as an ordinary user):
#     it is written in place; a short one there, which cannot be kept beside it, is left alone;
#     and with no topten there the table is empty and no file is made;
#   - a short topten (199 bytes): kept as topten.short before the defaults replace it;
#   - a umask of 027: the new topten is made with mode 0640 (0660 less the umask);
#   - a picture shown only at a game's end, damaged: named at the start, and the game starts;
#   - docs/PLAYING.md's shared game directory, as two players (as root): the table's owner
#     writes it through a temporary file, the other player in place.
#   scripts/check-score-files.sh GAME_DIR
set -euo pipefail

built=$(cd "${1:?usage: check-score-files.sh GAME_DIR}" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# The program and its data, copied where a player of another user id reaches them: the build
# tree may lie in a directory that only its owner may enter.
game=$work/game
mkdir "$game"
cp -RL "$built/saucer-range" "$built/bmp" "$built/wav" "$game/"
chmod -R a+rX "$game"

fail() {
    echo "check-score-files: $*" >&2
    [ -f "$work/run.log" ] && cat "$work/run.log" >&2
    exit 1
}

size() {
    stat -c %s "$1" 2>/dev/null || echo 0
}

# A fresh game directory: the data linked in, nothing else.
fresh() {
    rm -rf "$work/run"
    mkdir -p "$work/run"
    chmod 777 "$work/run"
    ln -s "$game/bmp" "$work/run/bmp"
    ln -s "$game/wav" "$work/run/wav"
}

# Starts the game in the run directory (with a command put in front, if given). Its lines go
# through a pipe, so that a file size limit of the game's own does not hold them back.
start() {
    (cd "$work/run" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@" \
        "$game/saucer-range") 2> >(cat >"$work/run.log") &
    pid=$!
}

# Waits up to 10 s for a condition while the game runs.
await() {
    for _ in $(seq 100); do
        eval "$1" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended before: $2"
        sleep 0.1
    done
    fail "timed out waiting: $2"
}

# SIGTERM must end the game at once: two seconds is far more than it ever needs.
stop() {
    kill -TERM "$pid"
    for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "SIGTERM did not end the game: $1"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status: $1"
    # The lines come through a pipe: give its reader a moment to write the last of them.
    for _ in $(seq 10); do
        grep -q "caught signal 15" "$work/run.log" && return 0
        sleep 0.1
    done
    fail "the game did not take the signal: $1"
}

fresh
mkfifo "$work/run/topten"
start
await 'grep -q "topten: cannot read: not a regular file" "$work/run.log"' "the line about the FIFO"
stop "a FIFO named topten"
[ -p "$work/run/topten" ] || fail "the FIFO was replaced"
echo "a FIFO named topten: refused in one line, the game went on and took the signal"

fresh
start sh -c 'ulimit -f 0 && exec "$0" "$@"'
await 'grep -q "topten: cannot write: File too large" "$work/run.log"' "the line about the limit"
sleep 0.3
stop "a file size limit of 0"
[ -z "$(ls "$work/run" | grep '\.new\.')" ] || fail "a temporary was left behind"
echo "ulimit -f 0: the write failed in one line and the game lived on"

fresh
mkdir -m 775 "$work/shared"
printf 'short' >"$work/shared/topten"
chmod 664 "$work/shared/topten"
chgrp 60 "$work/shared/topten" 2>/dev/null || true
group=$(stat -c %g "$work/shared/topten")
sh -c 'exit 0' &
gone=$!
wait "$gone"
printf 'half' >"$work/shared/topten.new.$gone.0"
ln -s ../shared/topten "$work/run/topten"
start sh -c 'umask 077 && exec "$0" "$@"'
await '[ "$(size "$work/shared/topten")" -eq 200 ]' "the table written through the link"
stop "a shared table through a link"
[ -L "$work/run/topten" ] || fail "the link was replaced by a file"
[ "$(stat -c %a "$work/shared/topten")" = 664 ] || fail "the table's mode changed"
[ "$(stat -c %g "$work/shared/topten")" = "$group" ] || fail "the table's group changed"
[ -z "$(ls "$work/shared" | grep '\.new\.')" ] || fail "the killed copy's temporary is still there"
echo "a shared table through a link: written through it, mode 0664 and group $group kept"

if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    as_player=()
fi
fresh
: >"$work/run/topten"
chmod 666 "$work/run/topten"
chmod 555 "$work/run"
start "${as_player[@]}"
await '[ "$(size "$work/run/topten")" -eq 200 ]' "the table written in place"
stop "a read-only game directory"
[ "$(stat -c %a "$work/run/topten")" = 666 ] || fail "the table's mode changed"
chmod 755 "$work/run"
echo "a read-only game directory: the writable table was written in place"

# Repro: printf short >topten; chmod 555 .; ./saucer-range (as a player)
fresh
printf 'short' >"$work/run/topten"
chmod 666 "$work/run/topten"
chmod 555 "$work/run"
start "${as_player[@]}"
await 'grep -q "cannot be kept aside: topten.short: cannot create: Permission denied; it is left as it is" "$work/run.log"' \
    "the line about the short table that cannot be kept"
stop "a short table in a read-only game directory"
[ "$(cat "$work/run/topten")" = short ] || fail "the short table was written over"
chmod 755 "$work/run"
echo "a short table in a read-only game directory: left as it is, in one line"

# Repro: chmod 555 . (no topten); ./saucer-range (as a player)
fresh
chmod 555 "$work/run"
start "${as_player[@]}"
await 'grep -q "Cannot keep the top ten: topten: cannot create: Permission denied" "$work/run.log"' \
    "the line about the table that cannot be made"
stop "no table in a read-only game directory"
[ ! -e "$work/run/topten" ] || fail "a table was made"
chmod 755 "$work/run"
echo "no table in a read-only game directory: the table is empty, said in one line"

# Repro: head -c 199 topten.full >topten; ./saucer-range
fresh
head -c 199 /dev/zero | tr '\0' Q >"$work/run/topten"
start
await '[ "$(size "$work/run/topten")" -eq 200 ]' "the defaults written over the short table"
stop "a short table"
[ "$(size "$work/run/topten.short")" -eq 199 ] || fail "the short table was not kept"
[ "$(tr -d Q <"$work/run/topten.short" | wc -c)" -eq 0 ] || fail "the kept table differs"
grep -q "topten held 199 bytes, less than a whole table: they are kept in topten.short" \
    "$work/run.log" || fail "no line about the short table"
echo "a short table: kept as topten.short, said in one line, the defaults in its place"

# Repro: umask 027; ./saucer-range (no topten)
fresh
start sh -c 'umask 027 && exec "$0" "$@"'
await '[ "$(size "$work/run/topten")" -eq 200 ]' "the new table"
stop "a umask of 027"
[ "$(stat -c %a "$work/run/topten")" = 640 ] || fail "the new table's mode is not 0660 less the umask"
echo "umask 027: the new table was made with mode 0640"

# Repro: truncate -s 2000 bmp/abducted.png; ./saucer-range
fresh
rm "$work/run/bmp"
cp -r "$game/bmp" "$work/run/bmp"
truncate -s 2000 "$work/run/bmp/abducted.png"
start
await '[ "$(size "$work/run/topten")" -eq 200 ]' "the start past a broken end picture"
stop "a broken end picture"
grep -q "^Warning: bmp/abducted.png cannot be loaded (" "$work/run.log" ||
    fail "no warning naming the picture"
echo "a broken end picture: named at the start in one line, the game started"

# docs/PLAYING.md's shared game directory, with two players of one group (as root, which can be
# both): the player who made the table writes it through a temporary file (a new file takes its
# name), the other player in place (the same file stays), and it stays theirs, group-writable.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    inode() { stat -c %i "$work/run/topten"; }
    as() { start setpriv --reuid="$1" --regid=60 --clear-groups sh -c 'umask 002 && exec "$0"'; }
    fresh
    chgrp 60 "$work/run"
    chmod 2775 "$work/run"
    as 65534
    await '[ "$(size "$work/run/topten")" -eq 200 ]' "the table made by its first player"
    stop "the shared directory's first player"
    [ "$(stat -c '%a %u %g' "$work/run/topten")" = "660 65534 60" ] ||
        fail "the new shared table is not the player's, group-writable: $(stat -c '%a %u %g' "$work/run/topten")"
    made=$(inode)
    : >"$work/run/topten"
    as 65534
    await '[ "$(size "$work/run/topten")" -eq 200 ]' "the table written by its owner"
    stop "the shared table's owner"
    [ "$(inode)" != "$made" ] || fail "the owner's write was not made through a temporary file"
    owned=$(inode)
    : >"$work/run/topten"
    as 65533
    await '[ "$(size "$work/run/topten")" -eq 200 ]' "the table written by another player"
    stop "another player of the shared table"
    [ "$(inode)" = "$owned" ] || fail "another player's write replaced the table"
    [ "$(stat -c '%a %u %g' "$work/run/topten")" = "660 65534 60" ] || fail "the table changed hands"
    echo "a shared game directory: the owner's writes crash-safe, another player's in place"

    # A co-player of the shared game directory (65533) plants links and files there for another
    # player (65534), whose private files lie in a home of that player's alone. Whatever is
    # planted, those files stay byte for byte as they were, none of their bytes reach the shared
    # directory, and nothing is made in that home. A kept score is entered whatever number its
    # file carries, and of 20,001 planted kept files each look takes no more than the hundred
    # oldest (a start and the game's later looks, a few hundred in all).
    co_player() { (cd "$work/run" && setpriv --reuid=65533 --regid=60 --clear-groups "$@"); }
    shared() {
        fresh
        chgrp 60 "$work/run"
        chmod 2775 "$work/run"
    }
    # The default table, as the game makes it, the player's.
    players_table() {
        { printf 'LONESTAR\000\000\000\000\000\000\000\000\240\273\015\000' && head -c 180 /dev/zero; } \
            >"$work/run/topten"
        chown 65534:60 "$work/run/topten"
        chmod 660 "$work/run/topten"
        cp "$work/run/topten" "$work/table.was"
    }
    home=$work/home
    mkdir -m 700 "$home"
    for _ in $(seq 300); do printf 'password=hunter2\napi_token=c0ffee\n'; done >"$home/secret"
    printf 'PIN 8642\n' >"$home/pin.txt"
    chown -R 65534:60 "$home"
    chmod 600 "$home/secret" "$home/pin.txt"
    cp -p "$home/secret" "$home/pin.txt" "$work/"
    untouched() {
        cmp -s "$home/secret" "$work/secret" || fail "$1: the private file was changed"
        cmp -s "$home/pin.txt" "$work/pin.txt" || fail "$1: the private PIN was changed"
        [ "$(ls "$home")" = "$(printf 'pin.txt\nsecret')" ] || fail "$1: a file was made in the home"
        ! grep -rqs -e hunter2 -e c0ffee -e 8642 "$work/run" ||
            fail "$1: private bytes reached the shared directory"
    }

    # Repro: ln -s ~player/secret topten.kept.GONE-PID (as a co-player); the player starts.
    shared
    players_table
    sh -c 'exit 0' &
    gone=$!
    wait "$gone"
    co_player ln -s "$home/secret" "topten.kept.$gone"
    as 65534
    line="topten.kept.$gone is a symbolic link, not a file of the game's own: it is left alone"
    await 'grep -qF "$line" "$work/run.log"' "the line about the planted kept file"
    stop "a kept file planted as a link"
    untouched "a kept file planted as a link"
    cmp -s "$work/run/topten" "$work/table.was" || fail "a kept file planted as a link: the table changed"
    [ -L "$work/run/topten.kept.$gone" ] || fail "the planted link was removed"
    echo "a kept file planted as a link: neither read nor removed, said in one line"

    # Repro: a short topten; topten.short to topten.short.998 taken and topten.short.999 a link
    # to ~player/secret (as a co-player); the player starts.
    shared
    head -c 150 /dev/zero | tr '\0' Q >"$work/run/topten"
    chown 65534:60 "$work/run/topten"
    co_player sh -c ': >topten.short && for n in $(seq 998); do : >topten.short.$n; done &&
        ln -s "$0" topten.short.999' "$home/secret"
    as 65534
    line="cannot be kept aside: topten.short to topten.short.999 are all taken; it is left as it is"
    await 'grep -qF "$line" "$work/run.log"' "the line about the short table that cannot be kept"
    stop "every name of a short table's copy taken, the last a link"
    untouched "every name of a short table's copy taken, the last a link"
    [ "$(size "$work/run/topten")" -eq 150 ] && [ -z "$(tr -d Q <"$work/run/topten")" ] ||
        fail "the short table was written over"
    echo "every name of a short table's copy taken, the last a link: nothing written, said in one line"

    # Repro: ln -s ~player/pin.txt topten (as a co-player); the player starts. Then the same with a
    # link to a file that is not there.
    for planted in "$home/pin.txt" "$home/made-by-the-game"; do
        shared
        co_player ln -s "$planted" topten
        as 65534
        line="topten: cannot read: a symbolic link another user made in a shared directory, not followed"
        await 'grep -qF "$line" "$work/run.log"' "the line about the planted table"
        stop "a planted link named topten"
        untouched "a planted link named topten"
        [ "$(readlink "$work/run/topten")" = "$planted" ] || fail "the planted link was changed"
        [ ! -e "$work/run/topten.short" ] || fail "the file behind the planted link was kept aside"
    done
    echo "a planted link named topten, to a private file or to none: not followed, said in one line"

    # Repro: a co-player's copy kept a score in topten.kept.PID, and PID is now a process of the
    # co-player's (after a reboot, say); the player starts.
    shared
    players_table
    setpriv --reuid=65533 --regid=60 --clear-groups sleep 60 &
    sleeper=$!
    co_player sh -c 'printf "PLANTED\000\000\000\000\000\000\000\000\000\061\336\013\000" >topten.kept.$0' \
        "$sleeper"
    as 65534
    await 'grep -q PLANTED "$work/run/topten"' "the kept score under a running process's number"
    stop "a kept score under a running process's number"
    kill "$sleeper"
    wait "$sleeper" 2>/dev/null || true
    [ ! -e "$work/run/topten.kept.$sleeper" ] || fail "the kept file entered is still there"
    echo "a kept score under the number of another user's running process: entered"

    # Repro: for i in $(seq 20000); do printf ... >topten.kept.$((5000000 + i)); done and one
    # older than them all (as a co-player); the player starts. The time from the start to the
    # table written, and the processor time the game has taken by then, are measured against a
    # start with none.
    millis() { echo $(($(date +%s%N) / 1000000)); }
    cpu_millis() {
        local fields
        read -ra fields <<<"$(sed 's/.*) //' "/proc/$pid/stat")"
        echo $(((fields[11] + fields[12]) * 1000 / $(getconf CLK_TCK)))
    }
    shared
    begun=$(millis)
    as 65534
    await '[ "$(size "$work/run/topten")" -eq 200 ]' "the table made"
    plain="$(($(millis) - begun)) ms, $(cpu_millis) ms of processor time"
    stop "a plain start"
    co_player bash -c 'for ((i = 5000000; i < 5020000; i++)); do
            printf "P\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\005\000\000\000" >topten.kept.$i
        done
        printf "OLDEST\000\000\000\000\000\000\000\000\000\000\361\373\011\000" >topten.kept.6000000
        touch -d 2001-01-01 topten.kept.6000000'
    begun=$(millis)
    as 65534
    await 'grep -q OLDEST "$work/run/topten"' "the oldest kept score entered"
    planted="$(($(millis) - begun)) ms, $(cpu_millis) ms of processor time"
    stop "20,001 planted kept files"
    left=$(find "$work/run" -maxdepth 1 -name 'topten.kept.*' | wc -l)
    [ "$left" -ge 19000 ] || fail "a start entered $((20001 - left)) of 20,001 kept files, not a bounded few"
    echo "20,001 planted kept files: the oldest entered, $((20001 - left)) taken in all; from the" \
        "start to the table written $planted ($plain with none)"
fi
