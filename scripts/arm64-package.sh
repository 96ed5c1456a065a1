#!/usr/bin/env bash
# Packs saucer-range-arm64.zip for today's 64-bit ARM Linux handhelds, which run SDL 2: the arm64
# program, bmp/, wav/, the launch script saucer-range.sh, and in libs/ the SDL 1.2 libraries
# from Debian's arm64 packages (sdl12-compat, SDL_image, SDL_mixer, SDL_gfx) with every library
# they need in turn that is not the C and C++ runtime's or SDL 2's own, which the device has; each
# package's copyright file goes to libs/licences/PACKAGE.
#   scripts/arm64-package.sh BUILD_DIR SYSROOT     (BUILD_DIR: the arm64 build of scripts/arm-play.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: arm64-package.sh BUILD_DIR SYSROOT}" && pwd)
sysroot=$(cd "${2:?usage: arm64-package.sh BUILD_DIR SYSROOT}" && pwd)
triplet=aarch64-linux-gnu
libdirs=("$sysroot/usr/lib/$triplet" "$sysroot/lib/$triplet" "$sysroot/usr/lib/$triplet/pulseaudio")

# The file of a library named NAME in the sysroot, or nothing.
find_lib() {
    local d
    for d in "${libdirs[@]}"; do
        [ -e "$d/$1" ] && { echo "$d/$1"; return 0; }
    done
    return 0
}
needed() {
    readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}
# Every library NAME... needs, itself included, found in the sysroot (the C runtime is not there).
closure() {
    local -A seen=()
    local queue=("$@") name file
    while [ ${#queue[@]} -gt 0 ]; do
        name=${queue[0]}
        queue=("${queue[@]:1}")
        [ -n "${seen[$name]:-}" ] && continue
        seen[$name]=1
        file=$(find_lib "$name")
        [ -n "$file" ] || continue
        echo "$name"
        mapfile -t -O ${#queue[@]} queue < <(needed "$file")
    done
}

mapfile -t mine < <(needed "$build/game/saucer-range" | grep -E '^libSDL')
mapfile -t device < <(closure libSDL2-2.0.so.0)
mapfile -t libs < <(comm -23 <(closure "${mine[@]}" | sort) <(printf '%s\n' "${device[@]}" | sort))

out=$build/handheld-arm64
pack=$out/saucer-range
zip=$build/saucer-range-arm64.zip
rm -rf "$out" "$zip"
mkdir -p "$pack/libs/licences"
cp "$build/game/saucer-range" "$root/dist/arm64/saucer-range.sh" "$pack/"
cp -r "$build/game/bmp" "$build/game/wav" "$pack/"
for name in "${libs[@]}"; do
    file=$(find_lib "$name")
    cp -L "$file" "$pack/libs/$name"
    # The package that brought the library's file (not a link to it), for its licence.
    real=$(realpath "$file")
    pkg=$(grep -lx "${real#"$sysroot"}" "$sysroot"/files/* | head -n 1)
    cp "$sysroot/usr/share/doc/$(basename "$pkg")/copyright" \
        "$pack/libs/licences/$(basename "$pkg")"
done
(cd "$out" && cmake -E tar cf "$zip" --format=zip saucer-range)
echo "== $zip: the arm64 program, bmp/, wav/ and ${#libs[@]} libraries:" "${libs[@]}"
