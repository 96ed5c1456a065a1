#!/usr/bin/env bash
# Installs the Debian packages the game, its data generator and its tests need: the package
# checks use Debian's validators and dpkg tools, the ARM check the armhf cross compiler and
# qemu-user. (scripts/make-play-gif.sh also wants imagemagick and gifsicle.)
# Idempotent: only packages that are missing are installed.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev valgrind
    python3 python3-pil python3-numpy
    clang-format
    clang libclang-rt-14-dev
    desktop-file-utils appstream dpkg-dev file man-db
    crossbuild-essential-armhf qemu-user
    valgrind
)

# --- testing only: the whole game on ARM (scripts/arm-play.sh, scripts/arm-check.sh armv4t) ---
# The cross compilers for 64-bit ARM and for the handheld's ARMv4T (armel), and the package
# lists of the armhf and arm64 architectures, from which scripts/arm-sysroot.sh takes Debian's
# own SDL 1.2 libraries for each into a sysroot under the build directory (nothing of theirs is
# installed on this machine).
packages+=(crossbuild-essential-arm64 crossbuild-essential-armel)
foreign=$(dpkg --print-foreign-architectures)
new_arches=()
for arch in armhf arm64; do
    grep -qx "$arch" <<<"$foreign" || new_arches+=("$arch")
done
# --- end of testing only ---

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ] && [ ${#new_arches[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#new_arches[@]} -gt 0 ]; then
    echo "Adding the package lists of: ${new_arches[*]}"
    for arch in "${new_arches[@]}"; do
        $sudo dpkg --add-architecture "$arch"
    done
    $sudo apt-get update
fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
