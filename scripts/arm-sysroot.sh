#!/usr/bin/env bash
# Lays out a sysroot of Debian's own SDL 1.2 stack for a foreign ARM architecture: the headers
# and pkg-config files of sdl12-compat, SDL_image, SDL_mixer and SDL_gfx, and every shared
# library they and SDL 2 load, taken from Debian's armhf or arm64 packages with
# `apt-get download` and unpacked with `dpkg-deb -x`. Nothing is installed on the build machine:
# the -dev packages of two architectures cannot be installed side by side, and the foreign C
# library would have to match the host's. The C and C++ runtime comes from the cross compiler.
#   scripts/arm-sysroot.sh armhf|arm64 DIR
# DIR/files/PACKAGE lists the files each package brought, DIR/device the packages of SDL 2 and
# all it needs.
# Needs the architecture known to dpkg with its package lists (scripts/install-deps.sh).
set -euo pipefail

arch=${1:?armhf or arm64}
dir=${2:?sysroot directory}

# The packages whose files are used: the -dev packages for the headers (SDL's four and OpenGL's
# two, which SDL_opengl.h includes), and the libraries the game loads, with SDL 2, which
# sdl12-compat opens at run time, and all they need in turn.
dev=(libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev libgl-dev
    libglu1-mesa-dev)
runtime=(libsdl1.2-compat libsdl-image1.2 libsdl-mixer1.2 libsdl-gfx1.2-5 libsdl2-2.0-0)
# Left out: the C and C++ runtime (the cross compiler's own must be used with its loader),
# packages that hold no library, and the classic SDL 1.2, the alternative to sdl12-compat that
# would overwrite its libSDL-1.2.so.0.
skip='^(libc6|libgcc-s1|libstdc\+\+6|dpkg|tar|install-info|sysvinit-utils|lsb-base|libsdl1\.2debian)$'

foreign=$(dpkg --print-foreign-architectures)
grep -qx "$arch" <<<"$foreign" || {
    echo "arm-sysroot: dpkg does not know $arch (run scripts/install-deps.sh)" >&2
    exit 1
}

# The packages of PACKAGE... and of all they need in turn, less those left out above.
closure_of() {
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances "${@/%/:$arch}" |
        grep -E "^[^ <].*:$arch\$" | sed "s/:$arch\$//" | grep -Ev "$skip" | sort -u
}
mapfile -t closure < <(closure_of "${runtime[@]}")
packages=("${dev[@]}" "${closure[@]}")
# DIR/device lists the packages of SDL 2 and all it needs: the libraries a handheld has, less
# its C and C++ runtime (scripts/check-handheld-zips.sh).
device=$(closure_of libsdl2-2.0-0)

# The exact files, so that a sysroot is laid out again only when Debian's packages change.
wanted=$(apt-get download --print-uris "${packages[@]/%/:$arch}" | awk '{print $2}' | sort)
if [ -f "$dir/packages" ] && [ -d "$dir/files" ] && [ "$(cat "$dir/packages")" = "$wanted" ]; then
    echo "$device" >"$dir/device"
    exit 0
fi

rm -rf "$dir"
mkdir -p "$dir/debs" "$dir/files"
echo "== sysroot for $arch: ${#packages[@]} packages from Debian"
(cd "$dir/debs" && apt-get download -qq "${packages[@]/%/:$arch}" 2>&1 | grep -v unsandboxed || true)
# files/PACKAGE lists what each package brought (the package of a library, for its licence).
for deb in "$dir"/debs/*.deb; do
    dpkg-deb -x "$deb" "$dir"
    dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' >"$dir/files/$(dpkg-deb -f "$deb" Package)"
done
rm -rf "$dir/debs"
echo "$wanted" >"$dir/packages"
echo "$device" >"$dir/device"
