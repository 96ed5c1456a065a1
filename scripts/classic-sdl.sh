#!/usr/bin/env bash
# Unpacks Debian's classic SDL 1.2.15 (and the one library it needs that sdl12-compat does not)
# into BUILD_DIR/classic-sdl, once, and prints the directory that holds libSDL-1.2.so.0, for
# LD_LIBRARY_PATH: the game is checked on it as well as on sdl12-compat.
#   scripts/classic-sdl.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: classic-sdl.sh BUILD_DIR}" && pwd)
classic=$build/classic-sdl
for tool in apt-get dpkg-deb; do
    command -v "$tool" >/dev/null || {
        echo "classic-sdl: $tool is missing" >&2
        exit 1
    }
done
# Tests running side by side unpack it once between them.
exec 9>"$build/classic-sdl.lock"
flock 9
if [ -z "$(find "$classic" -name 'libSDL-1.2.so.0' 2>/dev/null | head -n 1)" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$classic"
    (cd "$work" && apt-get download libsdl1.2debian libcaca0 >"$work/download.log" 2>&1) || {
        cat "$work/download.log" >&2
        echo "classic-sdl: cannot download Debian's classic SDL 1.2" >&2
        exit 1
    }
    for deb in "$work"/*.deb; do dpkg-deb -x "$deb" "$classic"; done
fi
dirname "$(find "$classic" -name 'libSDL-1.2.so.0' | head -n 1)"
