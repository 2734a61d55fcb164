#!/bin/sh
# The recipe for many data files, as the README and the user guide print it, run over a folder with one
# data file of each kind: a girder with sufficient safety (GUT, and its copy under a name with a blank), one
# without (KEINE, a large pre-twist), one with sufficient safety whose support checks fail (AUFLAGER, too
# little torsion reinforcement), a calculation that aborts (ABBRUCH, a load above the limit moment), a
# refused data file (FEHLER, a comma in a number), GUT cut after its record Nr.K11 (GEKUERZT, refused), GUT
# without a load case (EINGABE, an input check with no verdict) and a copy of GUT whose name is the
# dialogue's answer for the end of the program (ENDE3). Each file's exit status lies beside its log, and the
# list at the end names the refused files, the aborted calculation, the file not computed, the girder
# without sufficient safety, the input check without a verdict and the girder whose support checks fail,
# and nothing else.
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

# The recipe of a document with the program built by this build in place of ~/talvor/talvor and without its
# change of folder: the part that runs the data files (up to the loop) into $tmp/<document>.run, the loop
# that lists them into $tmp/<document>.list.
split() {
    recipe "$src/$1" "$2" | grep -v '^cd ' | sed "s|~/talvor/talvor|'$exe'|" >"$tmp/$1.all"
    sed '/^for s in/,$d' "$tmp/$1.all" >"$tmp/$1.run"
    sed -n '/^for s in/,$p' "$tmp/$1.all" >"$tmp/$1.list"
    if ! grep -q "'$exe'" "$tmp/$1.run" || [ ! -s "$tmp/$1.list" ]; then
        echo "$1: no recipe after '$2'"
        exit 1
    fi
}

# check <document> <expected list>: the document's list over the folder the runs left.
check() {
    (cd "$dir" && sh "$tmp/$1.list") >"$tmp/out" 2>&1 || true
    if [ "$(cat "$tmp/out")" != "$2" ]; then
        printf '%s: the recipe listed\n%s\ninstead of\n%s\n' "$1" "$(cat "$tmp/out")" "$2"
        fail=1
    fi
}

mkdir -p "$tmp/docs"
split README.md '<!-- batch recipe -->'
split docs/Benutzeranleitung.md '<!-- Rezept für viele Datendateien -->'
# Both documents run the data files alike; the runs are made once, by the README's recipe.
if ! cmp -s "$tmp/README.md.run" "$tmp/docs/Benutzeranleitung.md.run"; then
    echo "README.md and docs/Benutzeranleitung.md run the data files differently"
    fail=1
fi
dir=$tmp/work
mkdir "$dir"
cp "$src"/tests/batch/*.TVR "$dir"
cp "$dir/GUT.TVR" "$dir/A B.TVR"
cp "$dir/GUT.TVR" "$dir/ENDE3.TVR"
(cd "$dir" && sh "$tmp/README.md.run") >"$tmp/run.out" 2>&1 || true
for n in GUT:0 'A B:0' KEINE:0 AUFLAGER:0 ABBRUCH:1 FEHLER:1 ENDE3:1 EINGABE:0 GEKUERZT:1; do
    name=${n%:*}
    if [ ! -f "$dir/$name.log" ] || [ "$(cat "$dir/$name.status" 2>/dev/null)" != "${n#*:}" ]; then
        echo "$name.status is '$(cat "$dir/$name.status" 2>/dev/null)' beside its log, not ${n#*:}"
        fail=1
    fi
done
# The name with a blank is computed whole; the name taken as the end of the program is not.
if [ ! -f "$dir/A B.ERG" ] || [ -f "$dir/ENDE3.ERG" ]; then
    echo "'A B.ERG' missing or ENDE3.ERG written"
    fail=1
fi

check README.md 'calculation aborted:           ABBRUCH (exit status 1)
calculation aborted:           ENDE3 (exit status 1)
no sufficient safety:          KEINE
no verdict:                    EINGABE
refused data file:             FEHLER
refused data file:             GEKUERZT
support checks not sufficient: AUFLAGER'

check docs/Benutzeranleitung.md 'Auflagernachweise unzureichend: AUFLAGER
Berechnung abgebrochen:         ABBRUCH (Exit-Status 1)
Berechnung abgebrochen:         ENDE3 (Exit-Status 1)
Datendatei abgewiesen:          FEHLER
Datendatei abgewiesen:          GEKUERZT
keine ausreichende Sicherheit:  KEINE
ohne Urteil:                    EINGABE'

exit $fail
