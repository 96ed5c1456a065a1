#!/bin/sh
# Starts the game on a 64-bit ARM Linux handheld. The game reads its pictures and sounds and
# keeps its scores and saved herd in its own directory, so it starts from there, with the SDL 1.2
# libraries of libs/ (sdl12-compat, which runs on the device's own SDL 2, SDL_image, SDL_mixer
# and SDL_gfx) found before any of the system's. A pad that SDL 2 knows as a game controller
# plays through the game's controller map.
case $0 in
*/*) cd "${0%/*}" || exit 1 ;;
esac
LD_LIBRARY_PATH=$PWD/libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export LD_LIBRARY_PATH
# Without X or Wayland the device's screen is SDL 2's console driver; the game asks for a driver
# by name when no display is named, rather than have SDL settle on one that shows nothing.
if [ -z "${DISPLAY}${WAYLAND_DISPLAY}${SDL_VIDEODRIVER}" ]; then
    SDL_VIDEODRIVER=kmsdrm
    export SDL_VIDEODRIVER
fi
exec ./saucer-range "$@"
