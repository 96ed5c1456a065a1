#!/usr/bin/env bash
# Prints, in apt's deb822 format, a deb-src entry for every enabled deb entry the machine's apt
# sources name: the same URIs, suites, components and keyring, of the type deb-src. So source
# packages come from the very archive or mirror the machine installs its packages from, whatever
# it is. Both formats are read: one-line .list files and deb822 .sources files.
#   scripts/deb-src-entries.sh [SOURCES_LIST SOURCES_DIR]   (default: where apt-config says)
#   SKIP=FILE leaves out a file of the sources directory (the one these entries are written to)
set -euo pipefail

if [ $# -ge 2 ]; then
    list=$1
    parts=$2
else
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
fi
skip=${SKIP:-}

files=()
[ -f "$list" ] && files+=("$list")
for f in "$parts"/*.list "$parts"/*.sources; do
    [ -f "$f" ] || continue
    [ -n "$skip" ] && [ "$f" -ef "$skip" ] && continue
    files+=("$f")
done

for f in "${files[@]}"; do
    case $f in
    *.sources)
        # deb822: stanzas apart by blank lines; a line that starts with a blank goes on the field
        # before it (a keyring written into the entry).
        awk '
            function flush() {
                if (types ~ /(^|[ \t])deb([ \t]|$)/ && enabled !~ /^[ \t]*no[ \t]*$/ && uris != "") {
                    printf "Types: deb-src\n%s%s%s%s\n", uris, suites, components, keyring
                }
                types = enabled = uris = suites = components = keyring = field = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ {
                if (field == "signed-by") keyring = keyring $0 "\n"
                next
            }
            {
                field = tolower(substr($0, 1, index($0, ":") - 1))
                value = substr($0, index($0, ":") + 1)
                if (field == "types") types = value
                else if (field == "enabled") enabled = value
                else if (field == "uris") uris = $0 "\n"
                else if (field == "suites") suites = $0 "\n"
                else if (field == "components") components = $0 "\n"
                else if (field == "signed-by") keyring = $0 "\n"
            }
            END { flush() }
        ' "$f"
        ;;
    *)
        # One line an entry: deb [option=value ...] URI SUITE [COMPONENT ...]
        awk '
            { sub(/#.*/, "") }
            /^[ \t]*deb[ \t]/ {
                sub(/^[ \t]*deb[ \t]+/, "")
                keyring = ""
                if ($0 ~ /^\[/) {
                    options = substr($0, 2, index($0, "]") - 2)
                    $0 = substr($0, index($0, "]") + 1)
                    n = split(options, option, /[ \t]+/)
                    for (i = 1; i <= n; i++)
                        if (tolower(option[i]) ~ /^signed-by=/)
                            keyring = "Signed-By: " substr(option[i], 11) "\n"
                }
                if (NF < 2) next
                printf "Types: deb-src\nURIs: %s\nSuites: %s\n", $1, $2
                if (NF > 2) {
                    printf "Components:"
                    for (i = 3; i <= NF; i++) printf " %s", $i
                    printf "\n"
                }
                printf "%s\n", keyring
            }
        ' "$f"
        ;;
    esac
done
