#!/bin/sh
# The recipe for many data files, as the README and the user guide print it, run over a folder with one
# data file of each kind: a girder with sufficient safety (GUT), one without (KEINE, a large pre-twist), a
# calculation that aborts (ABBRUCH, a load above the limit moment) and a refused data file (FEHLER, a
# comma in a number). Each file's exit status lies beside its log, and the list at the end names the
# refused file, the aborted calculation and the girder without sufficient safety, and nothing else.
#   usage: batch_recipe_test.sh <program> <repository>
set -eu
exe=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# The shell block that follows the marker line in a Markdown file.
recipe() {
    awk -v marker="$2" 'index($0, marker) { found = 1; next }
        found && /^```sh$/ { inside = 1; next }
        inside && /^```$/ { exit }
        inside { print }' "$1"
}

# check <document> <marker> <expected list>: the recipe of the document, with the program built by this
# build in place of ~/talvor/talvor and without its change of folder, run in a fresh folder.
check() {
    dir=$tmp/$(basename "$1")
    mkdir "$dir"
    cp "$src"/tests/batch/*.TVR "$dir"
    recipe "$src/$1" "$2" | grep -v '^cd ' | sed "s|~/talvor/talvor|'$exe'|" >"$tmp/recipe.sh"
    if ! grep -q "'$exe'" "$tmp/recipe.sh"; then
        echo "$1: no recipe after '$2'"
        fail=1
        return
    fi
    (cd "$dir" && sh "$tmp/recipe.sh") >"$dir.out" 2>&1 || true
    if [ "$(cat "$dir.out")" != "$3" ]; then
        printf '%s: the recipe listed\n%s\ninstead of\n%s\n' "$1" "$(cat "$dir.out")" "$3"
        fail=1
    fi
    for n in GUT:0 KEINE:0 ABBRUCH:1 FEHLER:1; do
        name=${n%:*}
        if [ ! -f "$dir/$name.log" ] || [ "$(cat "$dir/$name.status" 2>/dev/null)" != "${n#*:}" ]; then
            echo "$1: $name.status is '$(cat "$dir/$name.status" 2>/dev/null)' beside its log, not ${n#*:}"
            fail=1
        fi
    done
}

check README.md '<!-- batch recipe -->' 'calculation aborted:  ABBRUCH (exit status 1)
no sufficient safety: KEINE
refused data file:    FEHLER'

check docs/Benutzeranleitung.md '<!-- Rezept für viele Datendateien -->' 'Berechnung abgebrochen:        ABBRUCH (Exit-Status 1)
Datendatei abgewiesen:         FEHLER
keine ausreichende Sicherheit: KEINE'

exit $fail
