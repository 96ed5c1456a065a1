#!/usr/bin/env bash
# Fails when a file of the rules or the file formats includes an SDL header.
set -u
root=${1:-.}
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL/)' "$root/src/rules" "$root/src/files")
if [ -n "$hits" ]; then
    echo "SDL included where the code must stay plain C++:"
    echo "$hits"
    exit 1
fi
echo "no SDL include in src/rules or src/files"
