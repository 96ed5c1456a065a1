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

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
