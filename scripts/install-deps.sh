#!/usr/bin/env bash
# Installs the Debian packages that are missing.
#   scripts/install-deps.sh          what playing needs: the compiler, CMake, the SDL 1.2
#                                    libraries and the Python that generates the game's data
#   scripts/install-deps.sh --test   that, and what testing needs besides (./test.sh, the
#                                    scripts under scripts/)
# (scripts/make-play-gif.sh also wants imagemagick and gifsicle.)
set -euo pipefail

# Building and running the game and generating its data. (OpenGL's headers are for SDL's
# SDL_opengl.h: the game finds OpenGL's functions at run time and links no OpenGL library.)
play_packages=(
    g++ cmake make pkg-config
    libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
    libgl-dev libglu1-mesa-dev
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

# Testing only: the whole game on ARM (scripts/arm-play.sh, scripts/arm-check.sh armv4t). The
# cross compilers for 64-bit ARM and for the handheld's ARMv4T (armel), and the package lists of
# the armhf and arm64 architectures, from which scripts/arm-sysroot.sh takes Debian's own SDL 1.2
# libraries for each into a sysroot under the build directory (nothing of theirs is installed on
# this machine).
test_packages+=(crossbuild-essential-arm64 crossbuild-essential-armel)
test_arches=(armhf arm64)

# Testing only: the handheld packages (scripts/handheld-zips.sh, scripts/check-handheld-zips.sh):
# stb_image, which decodes their PNG pictures, and busybox, the only shell and tools many
# handheld firmwares have, which runs their launch script in the test.
test_packages+=(libstb-dev busybox)

# Testing only: setfacl and getfacl, with which the score files' check gives a co-player an
# access ACL on the shared table (tests/game/score_files_program_test.cpp).
test_packages+=(acl)

# Testing only: the browser build and its test (scripts/build-web.sh, scripts/web-check.sh):
# Debian's emscripten, dpkg-dev to unpack SDL 1.2's source package, lame to encode the page's
# sounds as MP3 and zopfli to make its pictures smaller, headless chromium; node and npm for
# puppeteer-core, below, when the machine has none of its own.
test_packages+=(emscripten lame zopfli chromium)
command -v node >/dev/null || test_packages+=(nodejs)
command -v npm >/dev/null || test_packages+=(npm)

testing=false
case "${1:-}" in
    --test) testing=true ;;
    "") ;;
    *)
        echo "usage: install-deps.sh [--test]" >&2
        exit 2
        ;;
esac

packages=("${play_packages[@]}")
arches=()
if $testing; then
    packages+=("${test_packages[@]}")
    arches+=("${test_arches[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

foreign=$(dpkg --print-foreign-architectures)
new_arches=()
for arch in "${arches[@]}"; do
    grep -qx "$arch" <<<"$foreign" || new_arches+=("$arch")
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

lists_changed=false
if [ ${#new_arches[@]} -gt 0 ]; then
    echo "Adding the package lists of: ${new_arches[*]}"
    for arch in "${new_arches[@]}"; do
        $sudo dpkg --add-architecture "$arch"
    done
    lists_changed=true
fi

# Testing only: SDL 1.2's source package for the browser build comes from the archive the
# machine installs from, which needs deb-src entries beside its deb ones. Where the machine has
# none of its own, they are made from its deb entries (scripts/deb-src-entries.sh): the same
# URIs, suites and keyring, whatever archive or mirror that is.
if $testing; then
    eval "$(apt-config shell source_list Dir::Etc::sourcelist/f source_parts Dir::Etc::sourceparts/d)"
    sources=${source_parts%/}/saucer-range-src.sources
    own_src=false
    for f in "$source_list" "$source_parts"/*.list "$source_parts"/*.sources; do
        [ -f "$f" ] && ! [ "$f" -ef "$sources" ] || continue
        grep -qsE '^[[:space:]]*deb-src[[:space:]]|^Types:.*deb-src' "$f" && own_src=true
    done
    if ! $own_src; then
        entries=$(SKIP=$sources "$(dirname "$0")/deb-src-entries.sh" "$source_list" "$source_parts")
        if [ -z "$entries" ]; then
            echo "install-deps: the apt sources name no deb entry to take source packages from" >&2
            exit 1
        fi
        if [ "$(cat "$sources" 2>/dev/null)" != "$entries" ]; then
            printf '%s\n' "$entries" | $sudo tee "$sources" >/dev/null
            lists_changed=true
        fi
    fi
fi

if $lists_changed; then
    $sudo apt-get update
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
        $sudo apt-get update
        $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
fi

# Testing only: puppeteer-core from npm, pinned by web/test's lock file.
web_test=$(dirname "$0")/../web/test
if $testing && [ ! -d "$web_test/node_modules/puppeteer-core" ]; then
    (cd "$web_test" && npm ci --no-audit --no-fund >/dev/null)
fi
