#!/usr/bin/env bash
# Installs the Debian packages that are missing.
#   scripts/install-deps.sh          what playing needs: the compiler, CMake, the SDL 1.2
#                                    libraries and the Python that generates the game's data
#   scripts/install-deps.sh --test   that, and what testing needs besides (./test.sh, the
#                                    scripts under scripts/)
# (scripts/make-play-gif.sh also wants imagemagick and gifsicle.)
set -euo pipefail

# Building and running the game and generating its data.
play_packages=(
    g++ cmake make pkg-config
    libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
    python3 python3-pil python3-numpy
)

# Testing only. Add packages that only the tests, checks, benchmarks or cross builds need here.
test_packages=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev valgrind
    clang-format
    clang libclang-rt-14-dev
    desktop-file-utils appstream dpkg-dev file man-db lintian
    xvfb x11-apps
    crossbuild-essential-armhf qemu-user
)

packages=("${play_packages[@]}")
case "${1:-}" in
    --test) packages+=("${test_packages[@]}") ;;
    "") ;;
    *)
        echo "usage: install-deps.sh [--test]" >&2
        exit 2
        ;;
esac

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
