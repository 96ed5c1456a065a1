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
    # --- Browser build and its test only (scripts/build-web.sh, scripts/web-check.sh): Debian's
    # emscripten, dpkg-dev to unpack SDL 1.2's source package, headless chromium; node and npm
    # for puppeteer-core, below, when the machine has none of its own. ---
    emscripten dpkg-dev chromium
)

command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

# --- Browser build only: SDL 1.2's source package comes from the same Debian archive, which
# needs a deb-src line beside the deb one. ---
sources=/etc/apt/sources.list.d/saucer-range-src.sources
if [ ! -f "$sources" ] &&
    ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
        'Suites: bookworm bookworm-updates' 'Components: main' \
        'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $sudo tee "$sources" >/dev/null
    $sudo apt-get update
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
        $sudo apt-get update
        $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
fi

# --- Browser test only: puppeteer-core from npm, pinned by web/test's lock file. ---
web_test=$(dirname "$0")/../web/test
if [ ! -d "$web_test/node_modules/puppeteer-core" ]; then
    (cd "$web_test" && npm ci --no-audit --no-fund >/dev/null)
fi
