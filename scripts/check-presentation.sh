#!/usr/bin/env bash
# Runs the real game on a real X server (Xvfb, 1920 x 1080) and checks screenshots of its first
# picture: in a window at 3x, at --scale 2 and at --scale 8 (larger than the display, so shown
# at 4x with one line saying so), and in fullscreen at 4x centred on black, each
# pixel an N x N block of the picture's own colour. Every case runs twice: on the SDL 1.2 the
# game is built with (sdl12-compat) and on Debian's classic SDL 1.2.15 unpacked into a scratch
# directory. The cases run on an X server with OpenGL (GLX; the game draws the picture as a
# texture) and again on one without, where the game scales the picture by itself. Every run
# has an audio driver that cannot open, so the game must also play on in silence, having said
# so in one line.
#   scripts/check-presentation.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: check-presentation.sh BUILD_DIR}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    for server in "${xvfbs[@]}"; do kill "$server" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "check-presentation: $*" >&2
    exit 1
}

for tool in Xvfb xwd; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --test installs it)"
done

classic_lib=$("$src/scripts/classic-sdl.sh" "$build") || fail "cannot unpack Debian's classic SDL 1.2"

# start_xvfb [OPTIONS...]: a new 1920 x 1080 X server; its display number in $display.
xvfbs=()
start_xvfb() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset "$@" 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfbs+=($!)
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    display=":$(cat "$work/display")"
}

# The game runs in a directory of its own with the data linked in, so it leaves nothing behind.
run=$work/run
mkdir -p "$run"
ln -s "$build/game/bmp" "$run/bmp"
ln -s "$build/game/wav" "$run/wav"
picture=$build/game/bmp/brand.png

# check NAME LIBRARY_PATH SCALE centred|window opengl|- [OPTIONS...]
check() {
    local name=$1 libs=$2 scale=$3 where=$4 opengl=$5
    shift 5
    (cd "$run" && exec env LD_LIBRARY_PATH="$libs" SDL_AUDIODRIVER=no-such-driver \
        "$build/game/saucer-range" "$@") 2>"$work/game.log" &
    game=$!
    local verdict="no picture"
    for _ in $(seq 60); do
        sleep 0.25
        kill -0 "$game" 2>/dev/null || { cat "$work/game.log"; fail "$name: the game ended"; }
        if [ "$where" = centred ]; then
            xwd -root -silent >"$work/shot.xwd" 2>/dev/null || continue
            verdict=$("$src/scripts/check-screenshot.py" "$work/shot.xwd" "$picture" "$scale" --centred) && break
        else
            xwd -name "Saucer Range" -silent >"$work/shot.xwd" 2>/dev/null || continue
            verdict=$("$src/scripts/check-screenshot.py" "$work/shot.xwd" "$picture" "$scale") && break
        fi
    done
    # Classic SDL 1.2 loads libGL only for an OpenGL video mode: the sign that the picture was
    # drawn as a texture.
    local drawn="scaled by the game"
    if grep -q '/libGL' "/proc/$game/maps" 2>/dev/null; then drawn="drawn through OpenGL"; fi
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=""
    [ -z "$verdict" ] || fail "$name: $verdict"
    grep -q '^error initialize audio: ' "$work/game.log" ||
        { cat "$work/game.log"; fail "$name: no line about the missing audio device"; }
    if [ "$opengl" = opengl ] && [ "$drawn" != "drawn through OpenGL" ]; then
        fail "$name: the picture was not drawn through OpenGL"
    fi
    echo "$name: every pixel a ${scale} x ${scale} block"
}

for server in opengl no-opengl; do
    if [ "$server" = opengl ]; then start_xvfb; else start_xvfb -extension GLX; fi
    export DISPLAY=$display
    for sdl in sdl12-compat classic; do
        libs=""
        expect=-
        if [ "$sdl" = classic ]; then
            libs=$classic_lib
            [ "$server" = opengl ] && expect=opengl
        fi
        check "$sdl window ($server)" "$libs" 3 window "$expect"
        check "$sdl window --scale 2 ($server)" "$libs" 2 window "$expect" --scale 2
        check "$sdl window --scale 8 ($server)" "$libs" 4 window "$expect" --scale 8
        grep -qx 'saucer-range: --scale 8 does not fit the 1920 x 1080 display; the window is shown at --scale 4' \
            "$work/game.log" || { cat "$work/game.log"; fail "no line about the scale that does not fit"; }
        check "$sdl fullscreen 1920 x 1080 ($server)" "$libs" 4 centred "$expect" --fullscreen
    done
done
