#!/bin/sh
# The recipe for many data files, as the README and the user guide print it, run over a folder with one data
# file of each kind: a girder with sufficient safety (GUT, and its copy under a name with a blank), one
# without (KEINE, a large pre-twist), one that fails under its permanent loads (STAENDIG, a pre-twist
# large enough for the check under the factored permanent loads alone), one with restricted safety (EINGESCHR, a load just above the
# resistance), one with sufficient safety whose support checks fail (AUFLAGER, too little torsion
# reinforcement), a calculation that aborts (ABBRUCH, a load above the limit moment), a refused data file
# (FEHLER, a comma in a number), GUT cut after its record Nr.K11 (GEKUERZT, refused), GUT without a load case
# (EINGABE, an input check with no verdict), GUT with a second load case without pre-deformations (ZWEI: one
# verdict for two load cases), GUT with a pre-deflection of L/3000 and a pre-twist against it (VORVERF) and
# with a unit weight below any concrete's (LEICHT), each verdict with its lines beside it, GUT under a
# suction that bends it upward, carried by its top bars (SOG: a negative load, and its lateral buckling not
# verified), a copy of GUT
# whose name is the dialogue's answer for the end of the program
# (ENDE3) and one whose name is longer than the program takes (refused). Names a shell or a tool could misread: KEINE as -minus.TVR (a name like an option), AUFLAGER as
# klein.tvr (a lower-case extension), KEINE as keine.tvr (another data file than KEINE.TVR: names differ by
# case), GUT as DOPPELT.TVR beside KEINE as DOPPELT.tvr (the program reads DOPPELT.TVR only) and GUT whose
# title holds the words of two support messages (TITEL). Every name is run once, each file's exit status lies
# beside its log, and the list at the end names the refused files, the aborted calculation, the file not
# computed, the girders without sufficient or with restricted safety, those that fail under their
# permanent loads, the runs with a load case without a
# verdict, the girders computed with a line beside their verdict, those bent upward whose lateral buckling is
# not verified, the girders whose support checks fail and the lower-case file that is not computed, and
# nothing else, without an error text.
#   usage: batch_recipe_test.sh <program> <repository>
set -eu
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
# The list is sorted byte by byte.
LC_ALL=C
export LC_ALL
# The program as the recipe calls it, counting its calls.
exe=$tmp/talvor
printf '#!/bin/sh\necho run >>"%s/calls"\nexec "%s" "$@"\n' "$tmp" "$1" >"$exe"
chmod +x "$exe"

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
long=Hallenbinder_Achse_B_Pos_17_Variante2
cp "$dir/GUT.TVR" "$dir/$long.TVR"
cp "$dir/KEINE.TVR" "$dir/-minus.TVR"
mv "$dir/AUFLAGER.TVR" "$dir/klein.tvr"
cp "$dir/KEINE.TVR" "$dir/keine.tvr"
cp "$dir/GUT.TVR" "$dir/DOPPELT.TVR"
cp "$dir/KEINE.TVR" "$dir/DOPPELT.tvr"
sed '1s/.*/Druckstrebe wird deutlich entlastet, Torsion ALS AUFNEHMBARES angesetzt/' "$dir/GUT.TVR" >"$dir/TITEL.TVR"
(cd "$dir" && sh "$tmp/README.md.run") >"$tmp/run.out" 2>&1 || true
if [ -s "$tmp/run.out" ]; then
    printf 'the runs printed\n%s\n' "$(cat "$tmp/run.out")"
    fail=1
fi
for n in GUT:0 'A B:0' KEINE:0 STAENDIG:0 EINGESCHR:0 klein:0 ABBRUCH:1 FEHLER:1 ENDE3:1 EINGABE:0 GEKUERZT:1 ZWEI:0 \
    VORVERF:0 LEICHT:0 SOG:0 -minus:0 keine:0 DOPPELT:0 TITEL:0 "$long:1"; do
    name=${n%:*}
    if [ ! -f "$dir/$name.log" ] || [ "$(cat "$dir/$name.status" 2>/dev/null)" != "${n#*:}" ]; then
        echo "$name.status is '$(cat "$dir/$name.status" 2>/dev/null)' beside its log, not ${n#*:}"
        fail=1
    fi
done
# One call per name; the name with a blank, the one like an option and the lower-case one are computed, the
# name taken as the end of the program is not.
if [ "$(wc -l <"$tmp/calls")" -ne 20 ]; then
    echo "the program was called $(wc -l <"$tmp/calls") times for 20 names"
    fail=1
fi
for f in 'A B.ERG' -minus.ERG klein.erg keine.erg DOPPELT.ERG; do
    if [ ! -f "$dir/$f" ]; then
        echo "$f missing"
        fail=1
    fi
done
for f in ENDE3.ERG "$long.ERG"; do
    if [ -f "$dir/$f" ]; then
        echo "$f written"
        fail=1
    fi
done

check README.md 'calculation aborted:           ABBRUCH (exit status 1)
calculation aborted:           ENDE3 (exit status 1)
computed with a note:          LEICHT
computed with a note:          SOG
computed with a note:          VORVERF
fails under permanent loads:   STAENDIG
no sufficient safety:          -minus
no sufficient safety:          KEINE
no sufficient safety:          STAENDIG
no sufficient safety:          keine
no verdict:                    EINGABE
no verdict:                    ZWEI
not computed:                  DOPPELT.tvr (the program takes DOPPELT.TVR)
refused data file:             FEHLER
refused data file:             GEKUERZT
refused data file:             Hallenbinder_Achse_B_Pos_17_Variante2
restricted safety:             EINGESCHR
support checks not sufficient: klein
uplift not verified:           SOG'

check docs/Benutzeranleitung.md 'Abheben nicht nachgewiesen:     SOG
Auflagernachweise unzureichend: klein
Berechnung abgebrochen:         ABBRUCH (Exit-Status 1)
Berechnung abgebrochen:         ENDE3 (Exit-Status 1)
Datendatei abgewiesen:          FEHLER
Datendatei abgewiesen:          GEKUERZT
Datendatei abgewiesen:          Hallenbinder_Achse_B_Pos_17_Variante2
eingeschränkte Sicherheit:      EINGESCHR
keine ausreichende Sicherheit:  -minus
keine ausreichende Sicherheit:  KEINE
keine ausreichende Sicherheit:  STAENDIG
keine ausreichende Sicherheit:  keine
mit Vermerk gerechnet:          LEICHT
mit Vermerk gerechnet:          SOG
mit Vermerk gerechnet:          VORVERF
nicht gerechnet:                DOPPELT.tvr (das Programm nimmt DOPPELT.TVR)
ohne Urteil:                    EINGABE
ohne Urteil:                    ZWEI
versagt unter ständiger Last:   STAENDIG'

exit $fail
