#!/usr/bin/env bash
# scripts/check-layers.sh on scratch copies of src/ and docs/ARCHITECTURE.md: it passes the tree
# as it is, and fails, naming what is wrong, on each fault planted in a fresh copy.
#   tests/scripts/check_layers_test.sh [root]
set -uo pipefail
root=$(cd "${1:-.}" && pwd)
check="$root/scripts/check-layers.sh"
# shellcheck source=tests/scripts/planted_faults.sh
. "$root/tests/scripts/planted_faults.sh"

fresh() {
    rm -rf "$tree"
    mkdir -p "$tree/docs"
    cp -r "$root/src" "$tree/"
    cp "$root/docs/ARCHITECTURE.md" "$tree/docs/"
}

# Adds an include line to a file of the copy, after its first line.
plant() {
    sed -i "1a #include \"$2\"" "$tree/src/$1"
}

# Writes a new file into the copy that includes the headers given.
planted_file() {
    local file=$1
    shift
    mkdir -p "$(dirname "$tree/src/$file")"
    {
        echo "// planted by the test"
        for header in "$@"; do echo "#include \"$header\""; done
    } >"$tree/src/$file"
}

run_check() { "$check" "$tree"; }
expect_pass "the tree as it is passes"

upward_into_rules() { plant files/range.h rules/world.h; }
expect_fault "an upward include" "files/range.h: files may not include rules/world.h" \
    upward_into_rules

drawing_into_the_shell() { plant draw/blit.cpp shell/game.h; }
expect_fault "drawing that reaches into the shell" \
    "draw/blit.cpp: draw may not include shell/game.h" drawing_into_the_shell

sideways() { plant draw/blit.cpp sound/sound_bank.h; }
expect_fault "a sideways include" "draw/blit.cpp: draw may not include sound/sound_bank.h" \
    sideways

relative_path() { plant files/range.h ../rules/geometry.h; }
expect_fault "an upward include by a relative path" \
    "files/range.h: files may not include rules/geometry.h" relative_path

# Each .cpp includes the other's header, as a view and a strip that call each other would.
mutual_pair() {
    planted_file draw/planted_view.h
    planted_file draw/planted_view.cpp draw/planted_view.h draw/planted_strip.h
    planted_file draw/planted_strip.h
    planted_file draw/planted_strip.cpp draw/planted_strip.h draw/planted_view.h
}
expect_fault "two files that include each other" "draw/planted_strip" mutual_pair

three_in_a_circle() {
    planted_file rules/planted_a.h rules/planted_b.h
    planted_file rules/planted_b.h rules/planted_c.h
    planted_file rules/planted_c.h rules/planted_a.h
}
expect_fault "three files in a circle" "rules/planted_c" three_in_a_circle

unknown_folder() { planted_file extra/tool.h files/range.h; }
expect_fault "a folder the table does not name" "folder extra is not in the table" unknown_folder

no_table() { sed -i 's/^| folder | may include |$/| layer | uses |/' "$tree/docs/ARCHITECTURE.md"; }
expect_fault "a page without the table" "no table headed" no_table

finish "the layer check"
