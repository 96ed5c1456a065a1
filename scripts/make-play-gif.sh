#!/usr/bin/env bash
# Makes docs/play.gif: a short game played by the scripted player on the headless harness,
# every second frame of it turned into an animated GIF with ImageMagick and gifsicle (Debian's
# imagemagick and gifsicle packages).
#   scripts/make-play-gif.sh [BUILD_DIR]      (default build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

cmake --build "$build" --target play_reel gamedata >/dev/null
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/play_reel" "$frames" 200 2
# Two frames of 55 ms each make one picture of the reel: 11 hundredths of a second.
convert -delay 11 -loop 0 "$frames"/frame-*.bmp "$frames/raw.gif"
gifsicle -O3 --colors 128 --lossy=60 "$frames/raw.gif" -o docs/play.gif
ls -l docs/play.gif
