#!/usr/bin/env bash
# Fails when an object of the game's own code, built without a floating-point unit
# (-mfloat-abi=soft), calls a soft-float routine of libgcc: every such call is a slow
# library routine on the handheld's processor, and the rules run every frame. First it compiles
# one multiplication in double precision with the same compiler and requires the check to find
# it there, so that a check that cannot fail does not pass unseen.
#   scripts/check-soft-float.sh TRIPLET OBJECT_DIR
set -euo pipefail
triplet=${1:?usage: check-soft-float.sh TRIPLET OBJECT_DIR}
dir=${2:?usage: check-soft-float.sh TRIPLET OBJECT_DIR}

# The run-time ABI's floating-point helpers and libgcc's own names for them; the integer
# division helpers (__aeabi_idiv, __aeabi_ldivmod ...) are fine.
pattern='^(__aeabi_(c?[fd](add|sub|rsub|mul|div|neg|cmp[a-z]*|rcmp[a-z]*)|[fd]2[a-z]+|u?[il]2[fd])|__(add|sub|mul|div|neg)[sd]f3|__(float|fix)[a-z]*[sd]f[a-z]*|__(extend|trunc)[sd]f[sd]f2|__(eq|ne|lt|le|gt|ge|unord)[sd]f2)$'

calls() {
    "$triplet-nm" -u "$1" | awk '{print $NF}' | grep -E "$pattern" || true
}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'double scale(double a, int b) { return a * b; }' >"$probe/probe.cpp"
"$triplet-g++" -c -O2 -march=armv4t -marm -mfloat-abi=soft "$probe/probe.cpp" -o "$probe/probe.o"
[ -n "$(calls "$probe/probe.o")" ] || {
    echo "check-soft-float: the check misses the soft-float calls of a double multiplication" >&2
    exit 1
}

status=0
count=0
while IFS= read -r -d '' object; do
    count=$((count + 1))
    found=$(calls "$object")
    if [ -n "$found" ]; then
        echo "!! ${object#"$dir"/} calls soft-float routines: $(echo $found)"
        status=1
    fi
done < <(find "$dir" -name '*.o' -print0)
[ $count -gt 0 ] || { echo "check-soft-float: no objects in $dir" >&2; exit 1; }
[ $status -eq 0 ] && echo "== no soft-float calls in the $count objects of $dir"
exit $status
