#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a folder its own folder may not include, by
# the table in docs/ARCHITECTURE.md, or when includes run in a circle: a header and its .cpp count
# as one file, so two files that include each other's header make a circle.
#   scripts/check-layers.sh [root]
set -euo pipefail
root=$(cd "${1:-.}" && pwd)
doc="$root/docs/ARCHITECTURE.md"
cd "$root/src"

if [ ! -f "$doc" ]; then
    echo "check-layers: no $doc" >&2
    exit 2
fi

# The table's rows, "folder: allowed allowed ...", from the table headed "| folder | may include |".
table=$(awk '
    /^\| *folder *\| *may include *\|/ { inside = 1; next }
    inside && /^\|[-: |]*$/ { next }
    inside && /^\|/ {
        split($0, cell, "|")
        folder = cell[2]; allowed = cell[3]
        gsub(/[` ]/, "", folder)
        gsub(/[`,]/, " ", allowed)
        print folder ":" allowed
        next
    }
    inside { exit }
' "$doc")
if [ -z "$table" ]; then
    echo "check-layers: no table headed \"| folder | may include |\" in $doc" >&2
    exit 2
fi

# Every quoted include: "file<TAB>included path", the path as written.
includes=$(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' . |
    sed -E 's#^\./##; s#^([^:]*):[^"]*"([^"]*)".*#\1\t\2#')

# The layer check. A path is resolved as the compiler does: beside the including file first, then
# from src/. Includes that resolve to no file under src/ (system and library headers) are not ours.
status=0
faults=$(printf '%s\n' "$includes" | while IFS=$'\t' read -r file path; do
    [ -n "$file" ] || continue
    if [ -f "${file%/*}/$path" ]; then
        target=$(realpath -m --relative-to=. "${file%/*}/$path")
    elif [ -f "$path" ]; then
        target=$path
    else
        continue
    fi
    printf '%s\t%s\n' "$file" "$target"
done)

layer_faults=$(printf '%s\n' "$faults" | awk -F'\t' -v table="$table" '
    BEGIN {
        n = split(table, rows, "\n")
        for (i = 1; i <= n; i++) {
            split(rows[i], parts, ":")
            known[parts[1]] = 1
            m = split(parts[2], names, " ")
            for (j = 1; j <= m; j++) may[parts[1], names[j]] = 1
        }
    }
    NF == 2 {
        split($1, a, "/"); split($2, b, "/")
        from = a[1]; to = b[1]
        if (!(from in known)) { print $1 ": folder " from " is not in the table"; next }
        if (!(to in known)) { print $1 ": includes " $2 ", of folder " to ", which is not in the table"; next }
        if (from != to && !((from, to) in may)) print $1 ": " from " may not include " $2
    }
' | sort -u)
if [ -n "$layer_faults" ]; then
    echo "Includes against the layers of docs/ARCHITECTURE.md:"
    echo "$layer_faults"
    status=1
fi

# The circle check, on files with their extension dropped (a header and its .cpp are one file):
# tsort refuses a graph with a circle and names the files on it.
edges=$(printf '%s\n' "$faults" | awk -F'\t' 'NF == 2 {
    sub(/\.(h|cpp)$/, "", $1); sub(/\.(h|cpp)$/, "", $2)
    if ($1 != $2) print $1, $2
}' | sort -u)
if ! loops=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null); then
    echo "Includes that run in a circle, one circle a line (a header and its .cpp are one file):"
    printf '%s\n' "$loops" | awk '
        /input contains a loop/ { if (circle != "") print "  " circle; circle = ""; next }
        /^tsort: / { sub(/^tsort: /, ""); circle = circle == "" ? $0 : circle ", " $0 }
        END { if (circle != "") print "  " circle }'
    status=1
fi

if [ "$status" -eq 0 ]; then
    echo "every include in src/ keeps to the layers of docs/ARCHITECTURE.md, and none runs in a circle"
fi
exit "$status"
