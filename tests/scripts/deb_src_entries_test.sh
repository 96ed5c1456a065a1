#!/usr/bin/env bash
# scripts/deb-src-entries.sh on made-up apt sources of a machine that installs from a mirror:
# every enabled deb entry, of either format, gives a deb-src entry with its URIs, suites,
# components and keyring; deb-src, disabled, commented and foreign files give none.
#   tests/scripts/deb_src_entries_test.sh [root]
set -euo pipefail
root=$(cd "${1:-.}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/parts"

cat >"$scratch/sources.list" <<'LIST'
# the mirror the machine installs from
deb [arch=amd64 signed-by=/usr/share/keyrings/mirror.gpg] http://mirror.example.org/debian bookworm main contrib # trailing note
deb-src http://elsewhere.example.org/debian bookworm main
# deb http://old.example.org/debian bullseye main
deb http://mirror.example.org/debian-security bookworm-security main
LIST
cat >"$scratch/parts/mirror.sources" <<'SOURCES'
Types: deb
URIs: https://mirror.example.org/extra
Suites: bookworm-updates
Components: main non-free-firmware
Architectures: amd64 armhf
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEAD
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: http://disabled.example.org/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: http://sources-only.example.org/debian
Suites: bookworm
Components: main
SOURCES
echo 'deb http://ignored.example.org/debian bookworm main' >"$scratch/parts/ignored.list.disabled"
echo 'deb http://ignored.example.org/debian bookworm main' >"$scratch/parts/notes.txt"
printf 'Types: deb\nURIs: http://ours.example.org/x\nSuites: s\n' >"$scratch/parts/ours.sources"

SKIP=$scratch/parts/ours.sources "$root/scripts/deb-src-entries.sh" "$scratch/sources.list" \
    "$scratch/parts" >"$scratch/got"
cat >"$scratch/expected" <<'EXPECTED'
Types: deb-src
URIs: http://mirror.example.org/debian
Suites: bookworm
Components: main contrib
Signed-By: /usr/share/keyrings/mirror.gpg

Types: deb-src
URIs: http://mirror.example.org/debian-security
Suites: bookworm-security
Components: main

Types: deb-src
URIs: https://mirror.example.org/extra
Suites: bookworm-updates
Components: main non-free-firmware
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEAD
 -----END PGP PUBLIC KEY BLOCK-----

EXPECTED
if ! diff -u "$scratch/expected" "$scratch/got"; then
    echo "deb_src_entries_test: the deb-src entries differ from the machine's deb entries" >&2
    exit 1
fi
echo "deb-src entries made from every enabled deb entry, of both formats"
