#!/usr/bin/env bash
# scripts/check-floors.sh refuses what ARCHITECTURE.md says it refuses. In a scratch copy of the library's
# folders, one edit at a time: an include that breaks a floor, a room or a layer, or that the check could
# not read as the compiler does, must be refused naming its file; a call one way across a floor or a room,
# through a local declaration and so without any include, must be refused while the same call the other
# way passes; and a build folder that is missing, empty, short of an object or unreadable is an error. The
# calls are read from the objects of the build that runs this test (linked into the scratch build folder),
# with two small objects compiled here for each call: the first check reads the symbols of all objects and
# keeps them in the scratch build folder, each later one reads only the objects compiled or changed since.
#   usage: check_floors_test.sh <repository> <build folder> <C++ compiler>
set -u
src=$1
build=$(cd "$2" && pwd)
cxx=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
copy=$tmp/tree
mkdir -p "$copy/scripts" "$copy/build/CMakeFiles"
cp "$src/CMakeLists.txt" "$copy/"
cp "$src/scripts/check-floors.sh" "$copy/scripts/"
read -r -a dirs <<<"$(sed -n 's/^set(TALVOR_DIRS \(.*\))$/\1/p' "$src/CMakeLists.txt")"
for d in "${dirs[@]}"; do
    cp -r "$src/$d" "$copy/"
done
for t in talvor_lib talvor; do
    cp -rs "$build/CMakeFiles/$t.dir" "$copy/build/CMakeFiles/"
done
lib=$copy/build/CMakeFiles/talvor_lib.dir

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# expect <exit status> <text the output must hold, or nothing to be printed> <what was done> [build folder]
expect() {
    local want=$1 text=$2 what=$3 rc=0
    shift 3
    "$copy/scripts/check-floors.sh" "$@" >"$tmp/out" 2>&1 || rc=$?
    if [ "$rc" != "$want" ]; then
        fail "$what: exit status $rc, not $want"
        cat "$tmp/out"
    elif [ -z "$text" ] && [ -s "$tmp/out" ]; then
        fail "$what: the check printed"
        cat "$tmp/out"
    elif [ -n "$text" ] && ! grep -qF -- "$text" "$tmp/out"; then
        fail "$what: the output does not hold \"$text\""
        cat "$tmp/out"
    fi
}

expect 0 "" "the tree as it is"
expect 0 "" "the tree as it is, with its build" "$copy/build"

# Includes: the file, the lines added to it (\n between two), and what the refusal says.
while IFS='|' read -r file line why; do
    cp "$copy/$file" "$tmp/kept"
    printf '%b\n' "$line" >>"$copy/$file"
    expect 1 "$file:" "$file with $line"
    grep -qF -- "$why" "$tmp/out" || fail "$file with $line: the refusal does not say \"$why\""
    cp "$tmp/kept" "$copy/$file"
done <<'EOF'
girder/rows/stiffness_rows.cpp|#include "girder/calculation_control.h"|may not use its calculation control
girder/analysis/pass_checks.cpp|#include "girder/calculation_control.h"|may not use its calculation control
girder/rows/stiffness_rows.cpp|#include "../analysis/girder_analysis_call.h"|names its file from the root
girder/rows/stiffness_rows.cpp|#include "girder/rows/../analysis/girder_analysis_call.h"|names its file from the root
girder/rows/stiffness_rows.cpp|#include "stiffness_pass.h"|the compiler reads girder/rows/stiffness_pass.h
girder/rows/stiffness_rows.cpp|#include <girder/analysis/girder_analysis_call.h>|in quotes
girder/rows/stiffness_rows.cpp|#  include "girder/analysis/girder_analysis_call.h"|room rows/ of girder/ may not use room analysis/
girder/energy/closed_form.cpp|#include "girder/pages/results_page.h"|room energy/ of girder/ may not use room pages/
checks/support_lines.cpp|#include "girder/analysis/girder_analysis.h"|checks/ stands below girder/
run/main_program.cpp|#include "girder/analysis/girder_analysis.h"|use only its calculation control
frame/faulty_line.cpp|#include "materials/gauss.h"|frame/ stands below materials/
plots/legend.cpp|#include "section/critical_section.h"|plots/ stands below section/
checks/support_lines.cpp|#include "torsion/cracked_body.h"|stand on one floor
materials/records.h|#include "frame/report_frame.h"|includes only platform/
platform/text.h|#include "frame/records.h"|platform/ stands below the records
platform/record_layout.cpp|#include "platform/record_units.h"|record_layout of the record runtime stands below
platform/record_engine.h|#include "platform/record_io.h"|record_engine of the record runtime stands below
section/ultimate_check.cpp|#define X "girder/analysis/girder_analysis_call.h"\n#include X|through a macro only
section/ultimate_check.cpp|#include /* girder */ "girder/analysis/girder_analysis_call.h"|in quotes or angle brackets
EOF

# Calls: <caller> <callee>, each a small source of its own with its object; the caller declares the
# callee's function itself. "refused" when the caller may not use the callee.
probe() {
    local caller=$1 callee=$2 want=$3 f
    for f in "$caller" "$callee"; do
        if [ -e "$copy/$f.cpp" ] || [ -e "$lib/$f.cpp.o" ]; then
            fail "$f.cpp is no new file"
            return
        fi
        mkdir -p "$copy/${f%/*}" "$lib/${f%/*}"
    done
    printf 'namespace talvor {\nint probed() { return 1; }\n}  // namespace talvor\n' >"$copy/$callee.cpp"
    printf 'namespace talvor {\nint probed();\nint probing() { return probed(); }\n}  // namespace talvor\n' \
        >"$copy/$caller.cpp"
    for f in "$caller" "$callee"; do
        "$cxx" -c -o "$lib/$f.cpp.o" "$copy/$f.cpp" || fail "$f.cpp does not compile"
    done
    if [ "$want" = refused ]; then
        expect 1 "$caller calls $callee" "$caller calling $callee" "$copy/build"
    else
        expect 0 "" "$caller calling $callee" "$copy/build"
    fi
    for f in "$caller" "$callee"; do
        rm -f "$copy/$f.cpp" "$lib/$f.cpp.o"
    done
}
probe girder/rows/call_probe girder/analysis/call_probe refused
probe girder/analysis/call_probe girder/rows/call_probe passes
probe girder/creep/call_probe girder/call_probe refused
probe materials/call_probe section/call_probe refused
probe section/call_probe materials/call_probe passes
probe frame/call_probe girder/energy/call_probe refused
probe frame/call_probe run/call_probe refused
probe run/call_probe girder/call_probe passes
# Two files of one room that call each other.
probe girder/rows/call_probe girder/rows/other_probe passes
printf 'namespace talvor {\nint probing();\nint probed() { return probing(); }\n}  // namespace talvor\n' \
    >"$copy/girder/rows/other_probe.cpp"
printf 'namespace talvor {\nint probed();\nint probing() { return probed(); }\n}  // namespace talvor\n' \
    >"$copy/girder/rows/call_probe.cpp"
"$cxx" -c -o "$lib/girder/rows/other_probe.cpp.o" "$copy/girder/rows/other_probe.cpp"
"$cxx" -c -o "$lib/girder/rows/call_probe.cpp.o" "$copy/girder/rows/call_probe.cpp"
expect 1 "girder/rows/call_probe <-> girder/rows/other_probe (calls both ways" "two files calling each other" \
    "$copy/build"
rm -f "$copy/girder/rows/"*_probe.cpp "$lib/girder/rows/"*_probe.cpp.o

# The build folder.
expect 2 "no build folder" "a build folder that does not exist" "$tmp/nowhere"
mkdir "$tmp/empty"
expect 2 "holds no object of the library" "an empty build folder" "$tmp/empty"
mv "$lib/girder/rows/stiffness_rows.cpp.o" "$tmp/kept.o"
expect 2 "girder/rows/stiffness_rows.cpp" "a build folder without one object" "$copy/build"
echo "no object" >"$lib/girder/rows/stiffness_rows.cpp.o"
expect 2 "nm could not read" "a build folder with an object nm cannot read" "$copy/build"
rm "$lib/girder/rows/stiffness_rows.cpp.o"
mv "$tmp/kept.o" "$lib/girder/rows/stiffness_rows.cpp.o"
expect 0 "" "the build folder put back" "$copy/build"

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
