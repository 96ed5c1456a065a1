#!/usr/bin/env bash
# Builds the packages for Linux handhelds that have SDL 2, saucer-range-arm64.zip and
# saucer-range-armhf.zip, into BUILD_DIR. Each holds one folder, saucer-range/, and beside it
# "Saucer Range.sh", which starts the game from there for the menus that list only the scripts in
# their folder. The folder holds the program (cross-built by scripts/arm-build.sh as the
# packages' own: SELECT and START held leave the game), bmp/, wav/, the launch script
# saucer-range.sh, README.txt, licences/ and libs/, which holds
# - sdl12-compat and SDL_gfx as Debian builds them (they need only the C library; sdl12-compat
#   opens the device's SDL 2 itself);
# - SDL_mixer with WAV only, built from Debian's source package, and the game's own SDL_image
#   for PNG and BMP (dist/handheld/libs);
# - in libs/glibc/, the C library its program was built with (glibc 2.36: every part of it that
#   a device's library may be linked to, so that none of the device's own is mixed in) and its
#   loader, and in libs/gcc-runtime/, the C++ runtime libstdc++ and libgcc_s, all from Debian's
#   cross compiler. Each is kept apart because the launch script uses the device's own instead
#   where that is at least as new.
# Everything is stripped and nothing carries a run path.
#   scripts/handheld-zips.sh [BUILD_DIR]      (default build-arm)
# SDL_mixer's source is fetched once into BUILD_DIR/deps and each library is built once per
# architecture in BUILD_DIR/ARCH-libs. Needs what scripts/install-deps.sh --test installs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-build-arm}")

fail() {
    echo "handheld-zips: $*" >&2
    exit 1
}
needed() {
    readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

# SDL_mixer's source with Debian's patches applied.
mixer=$out/deps/sdl-mixer
if [ ! -f "$mixer/mixer.c" ]; then
    rm -rf "$out/deps"
    mkdir -p "$out/deps"
    (cd "$out/deps" && apt-get source --download-only sdl-mixer1.2 >/dev/null 2>&1) ||
        fail "cannot fetch SDL_mixer's source (is a deb-src line configured?)"
    (cd "$out/deps" && dpkg-source --no-check -x sdl-mixer1.2_*.dsc sdl-mixer >/dev/null)
fi

# The packages' pictures are the handheld's: its help page and name entry name the pad's buttons,
# for a player with a pad and no keyboard. Made once, and again when the data generator changes.
data=$out/handheld-data
if [ ! -f "$data/data.stamp" ] || [ -n "$(find tools/datagen -name '*.py' -newer "$data/data.stamp")" ]; then
    rm -rf "$data"
    /usr/bin/python3 tools/datagen/make_data.py --out "$data" --handheld >/dev/null ||
        fail "cannot make the handheld's game data"
    touch "$data/data.stamp"
fi

# Lays out BUILD_DIR/handheld-ARCH/saucer-range and packs it into saucer-range-ARCH.zip.
pack() {
    local arch=$1 triplet loader
    case $arch in
        arm64) triplet=aarch64-linux-gnu loader=ld-linux-aarch64.so.1 ;;
        armhf) triplet=arm-linux-gnueabihf loader=ld-linux-armhf.so.3 ;;
    esac
    local sysroot=$out/sysroot-$arch libs=$out/$arch-libs
    local stage=$out/handheld-$arch
    local dir=$stage/saucer-range zip=$out/saucer-range-$arch.zip

    scripts/arm-build.sh "$arch" "$out" zips
    cmake -S dist/handheld/libs -B "$libs" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$arch-toolchain.cmake" \
        -DSAUCER_SDL_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DSDL_MIXER_SOURCE="$mixer" \
        >/dev/null
    cmake --build "$libs" -j2 >/dev/null

    rm -rf "$stage" "$zip"
    mkdir -p "$dir/libs/glibc" "$dir/libs/gcc-runtime" "$dir/licences"
    cp "$out/$arch-zips/game/saucer-range" dist/handheld/saucer-range.sh dist/handheld/README.txt "$dir/"
    cp -r "$data/bmp" "$data/wav" "$dir/"
    local name
    for name in "$loader" libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 libutil.so.1 \
        libanl.so.1 libresolv.so.2; do
        cp -L "/usr/$triplet/lib/$name" "$dir/libs/glibc/"
    done
    cp -L "/usr/$triplet/lib/libstdc++.so.6" "/usr/$triplet/lib/libgcc_s.so.1" "$dir/libs/gcc-runtime/"
    cp -L "$sysroot/usr/lib/$triplet/libSDL-1.2.so.0" "$sysroot/usr/lib/$triplet/libSDL_gfx.so.15" \
        "$libs/libSDL_mixer-1.2.so.0" "$libs/libSDL_image-1.2.so.0" "$dir/libs/"
    local all=("$dir"/libs/*.so.* "$dir"/libs/glibc/* "$dir"/libs/gcc-runtime/*)
    "$triplet-strip" --strip-unneeded "$dir/saucer-range" "${all[@]}"
    chmod 644 "${all[@]}"
    chmod 755 "$dir/saucer-range" "$dir/saucer-range.sh" "$dir/libs/glibc/$loader"

    # Every library anything here needs is here (SDL 2, which sdl12-compat opens, is the device's).
    local file
    for file in "$dir/saucer-range" "${all[@]}"; do
        for name in $(needed "$file"); do
            [ -e "$dir/libs/$name" ] || [ -e "$dir/libs/glibc/$name" ] ||
                [ -e "$dir/libs/gcc-runtime/$name" ] || fail "${file#"$dir/"} needs $name, which libs/ lacks"
        done
    done

    cp LICENSE "$dir/licences/saucer-range"
    cp "/usr/share/doc/libc6-$arch-cross/copyright" "$dir/licences/glibc"
    cp "/usr/share/doc/libstdc++6-$arch-cross/copyright" "$dir/licences/gcc-runtime"
    cp "$sysroot/usr/share/doc/libsdl1.2-compat/copyright" "$dir/licences/sdl12-compat"
    cp "$sysroot/usr/share/doc/libsdl-gfx1.2-5/copyright" "$dir/licences/sdl-gfx"
    cp "$mixer/debian/copyright" "$dir/licences/sdl-mixer"
    cp /usr/share/doc/libstb-dev/copyright "$dir/licences/stb"

    cp "dist/handheld/Saucer Range.sh" "$stage/"
    chmod 755 "$stage/Saucer Range.sh"
    (cd "$stage" && cmake -E tar cf "$zip" --format=zip saucer-range "Saucer Range.sh")
    echo "== $zip: $(($(stat -c %s "$zip") / 1024)) KB zipped," \
        "$(($(du -sb "$dir" | cut -f1) / 1024)) KB unpacked; libs/: $(cd "$dir/libs" && echo *.so.* glibc/* gcc-runtime/*)"
}

pack arm64
pack armhf
