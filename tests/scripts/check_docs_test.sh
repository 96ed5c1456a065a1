#!/usr/bin/env bash
# The planted paragraphs are Markdown: their backticks are code spans, not commands.
# shellcheck disable=SC2016
# scripts/check-docs.py on scratch copies of the pages (the rest of the tree linked in): it passes
# the pages as they are, and fails, naming what is wrong, on each fault planted in a fresh copy.
#   tests/scripts/check_docs_test.sh ROOT PROGRAM
set -uo pipefail
root=$(cd "${1:-.}" && pwd)
program=$2
check="$root/scripts/check-docs.py"
# shellcheck source=tests/scripts/planted_faults.sh
. "$root/tests/scripts/planted_faults.sh"

# The pages, README.md, CONTRIBUTING.md and .ci/ copied; everything else of the tree linked.
fresh() {
    rm -rf "$tree"
    mkdir -p "$tree/docs"
    local linked=() pictures=() entry
    for entry in "$root"/*; do
        case ${entry##*/} in
        README.md | CONTRIBUTING.md | docs | build*) ;;
        *) linked+=("$entry") ;;
        esac
    done
    for entry in "$root"/docs/*; do
        [[ $entry == *.md ]] || pictures+=("$entry")
    done
    ln -s "${linked[@]}" "$tree/"
    ln -s "${pictures[@]}" "$tree/docs/"
    cp -r "$root/README.md" "$root/CONTRIBUTING.md" "$root/.ci" "$tree/"
    cp "$root"/docs/*.md "$tree/docs/"
}

# Adds a paragraph at the end of a page of the copy.
plant() {
    printf '\n%s\n' "$2" >>"$tree/$1"
}

run_check() { "$check" "$tree" "$program"; }
expect_pass "the pages as they are pass"

# The planted paragraph is the page's new last line, after a blank one.
broken_link() { plant docs/TESTING.md "See [the old page](OLD-TESTS.md)."; }
planted_line=$(($(wc -l <"$root/docs/TESTING.md") + 2))
expect_fault "a link to a file that is gone" \
    "docs/TESTING.md:$planted_line: the link to OLD-TESTS.md: docs/OLD-TESTS.md does not exist" \
    broken_link

missing_heading() { plant CONTRIBUTING.md "See [the keys](docs/PLAYING.md#keys-and-buttons)."; }
expect_fault "a link to a heading that is gone" \
    "docs/PLAYING.md has no heading #keys-and-buttons" missing_heading

renamed_heading() { sed -i 's/^## Golden replays$/## Kept runs/' "$tree/docs/TESTING.md"; }
expect_fault "a heading renamed under its links" "docs/TESTING.md has no heading #golden-replays" \
    renamed_heading

stale_game_option() { plant docs/PLAYING.md 'Start it with `./play.sh --zoom 2`.'; }
expect_fault "a stale option of the game" "--zoom is not an option of the game's --help" \
    stale_game_option

stale_bare_option() { plant docs/EDGES.md 'The game takes `--colour` too.'; }
expect_fault "a stale option named alone" "--colour is not an option of the game's --help" \
    stale_bare_option

stale_script_option() {
    plant docs/TESTING.md '```
scripts/fuzz.sh --forever       # every target until stopped
```'
}
expect_fault "a stale option of a script" "scripts/fuzz.sh has no option --forever" \
    stale_script_option

missing_script() { plant docs/HANDHELDS.md 'Then run `scripts/check-gp2x.sh`.'; }
expect_fault "a script that does not exist" "scripts/check-gp2x.sh does not exist" missing_script

stale_cmake_option() { plant docs/INSTALLING.md 'Configure with `-DSAUCER_PROFILE=ON`.'; }
expect_fault "a stale CMake option" "SAUCER_PROFILE is not a CMake option" stale_cmake_option

other_command() { sed -i 's|^\./test\.sh    #|./check.sh   #|' "$tree/README.md"; }
expect_fault "the README's second command changed" "the two commands are ./play.sh and ./check.sh" \
    other_command

ci_runs_other() { sed -i 's|exec \./test\.sh|exec ./scripts/fuzz.sh|' "$tree/.ci/run"; }
expect_fault ".ci/run running something else" ".ci/run:0: it does not run ./test.sh" ci_runs_other

no_alt_text() { plant docs/BROWSER.md '![](web-page.png)'; }
expect_fault "a picture without alternative text" \
    "the picture web-page.png has no alternative text" no_alt_text

# Right under the page's title, whatever heading the page ends with.
skipped_level() { sed -i '1a\\n### Deep down' "$tree/docs/FILES.md"; }
expect_fault "a heading that skips a level" "the heading \"Deep down\" skips a level" skipped_level

ragged_table() {
    plant docs/INSTALLING.md '| a | b |
|---|---|
| one | two | three |'
}
expect_fault "a table row with a cell too many" "a table row of 3 cells under a header of 2" \
    ragged_table

unlinked_page() { printf '# Notes\n' >"$tree/docs/NOTES.md"; }
expect_fault "a page the README does not link" "no link to the page docs/NOTES.md" unlinked_page

finish "the docs check"
