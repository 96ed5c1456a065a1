#!/usr/bin/env bash
# The project's scripts and tests make their scratch directories under $TMPDIR (mktemp -d with no
# fixed directory, std::filesystem::temp_directory_path()), not in a fixed place, and no script
# names a package archive's address: sources come from the machine's own apt configuration.
#   tests/scripts/no_fixed_places_test.sh [root]
set -uo pipefail
root=$(cd "${1:-.}" && pwd)
cd "$root" || exit 1
failures=0

found() {
    if [ -n "$2" ]; then
        echo "no_fixed_places_test: $1:" >&2
        echo "$2" >&2
        failures=$((failures + 1))
    fi
}

found "a scratch directory in a fixed place" \
    "$(grep -rnE 'mktemp[^|;)]*[[:space:]]/' --include='*.sh' scripts tests test.sh play.sh .ci)"
found "a scratch directory under a fixed /tmp" \
    "$(grep -rnE '"/tmp/' --include='*.cpp' --include='*.h' src tests tools fuzz bench |
        grep -v 'tests/game/game_dir_test.cpp')"
found "an archive's address written into a script" \
    "$(grep -rnE '(https?|ftp)://' scripts test.sh play.sh .ci)"
[ "$failures" -eq 0 ] || exit 1
echo "scratch directories under \$TMPDIR; no archive address in a script"
