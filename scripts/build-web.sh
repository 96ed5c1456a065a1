#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/: index.html, the program's .js and .wasm
# and the first data bundle (gzip-compressed), the pictures and sounds that follow them, all
# static files. SDL 1.2's source comes from Debian's source package
# (fetched once into build-web/deps, never kept in the repository) and is compiled with
# Debian's emscripten together with the game's own web back end (web/).
#   scripts/build-web.sh [BUILD_DIR]      (default build-web)
# Needs: emscripten, lame, zopfli, dpkg-dev and a deb-src line for Debian's archive (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build-web}
jobs=$(nproc 2>/dev/null || echo 2)

for tool in emcmake emcc dpkg-source lame zopfli zopflipng; do
    command -v "$tool" >/dev/null || {
        echo "build-web: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done
# Debian's emcc runs on its node and needs the acorn parser it packages.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# SDL 1.2's source, unpacked with Debian's patches applied.
sdl=$root/$out/deps/sdl12
if [ ! -f "$sdl/src/SDL.c" ]; then
    rm -rf "$out/deps"
    mkdir -p "$out/deps"
    (cd "$out/deps" && apt-get source --download-only libsdl1.2 >/dev/null 2>&1) || {
        echo "build-web: cannot fetch SDL 1.2's source (is a deb-src line configured?)" >&2
        exit 1
    }
    (cd "$out/deps" && dpkg-source --no-check -x libsdl1.2_*.dsc sdl12 >/dev/null)
fi

# Built for size: every byte of the program is a phone's wait before the first picture.
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=MinSizeRel -DSAUCER_WEB=ON -DSAUCER_TESTS=OFF \
    -DSAUCER_SDL12_SOURCE="$sdl" >/dev/null
cmake --build "$out" -j"$jobs"

# The page must stand on SDL 1.2's own code: none of emscripten's SDL may be linked in.
[ -s "$out/program/saucer-range.js" ] || { echo "build-web: no $out/program/saucer-range.js was built" >&2; exit 1; }
linked=$(grep -o 'function _SDL_[A-Za-z0-9_]*' "$out/program/saucer-range.js" | sort -u || true)
if [ -n "$linked" ]; then
    echo "build-web: emscripten's own SDL was linked:" >&2
    echo "$linked" >&2
    exit 1
fi
ls -lR "$out/site"
