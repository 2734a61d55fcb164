#!/usr/bin/env bash
# The floors of the source tree (ARCHITECTURE.md, "Floors"). Prints every include, and with a build folder
# as argument every call, that breaks them, and fails (exit 1). A build folder that does not exist, holds
# no object of the library, lacks the object of a source or cannot be read with nm is an error (exit 2).
#
# An include of a source of the library names its file from the root of the tree, in quotes
# ("girder/rows/stiffness_rows.h"): an include with a . or .. part, one that the compiler would find
# beside the including file, one of no file of the tree and one of a file of the tree in angle brackets are
# refused, so that every include is read as what the compiler reads. An include through a macro is refused
# too, but for the macros that name a header of a system library (system_macros below). A */records.h
# includes only platform/.
#
# Then for every include and every call (a use of what an object file of the library or of the program
# defines) from file A to file B, a file being a header with its source:
#   floors    A's folder stands on a floor above B's, or it is B's (the floors below, from the top); every
#             */records.* stands on the floor of the records, above platform/ only
#   rooms     within girder/, A's room may use B's room (the table below); the floors above girder/ use
#             of it only its calculation control
#   layers    within the record runtime of platform/, A's layer stands above B's
#   pairs     A and B do not use each other both ways (includes and calls each)
#
# The symbols of the objects are kept in the build folder (check-floors.symbols) with the identity of each
# object (device, inode, size, modification time), so that a later check reads only the objects that changed.
set -u
build=""
if [ $# -gt 0 ]; then
    if [ ! -d "$1" ]; then
        echo "check-floors: no build folder $1" >&2
        exit 2
    fi
    build=$(cd "$1" && pwd)
fi
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 2

# The floors, from the top: a file uses only what its own folder and the floors below it hold; folders
# on one floor use nothing of each other. The run (main program, input reader, load cases, iteration
# bounds, window geometry) stands on the top floor, above the girder analysis it drives; frame/ is the
# kernel every subsystem stands on.
floors=(
    'run'
    'girder'
    'checks torsion'
    'section'
    'plots materials'
    'frame'
    'records'
    'platform'
)

# The rooms of girder/ and the rooms each may use (girder/records.h is open to all of them): the
# calculation control at the top drives the analysis and creep; the analysis runs the passes over the rows,
# the energy, the fit and the pages; the pages print what the energy found; creep reads the rows.
rooms_folder=girder
declare -A rooms_below=(
    [top]='analysis creep'
    [analysis]='rows energy fit pages'
    [creep]='rows'
    [pages]='energy'
    [fit]=''
    [energy]='rows'
    [rows]=''
)

# The macros that an include may name: those of system libraries that name their headers so (FreeType).
system_macros='FT_FREETYPE_H'

# The layers of the record runtime, from the top: the statements, the units and consoles, the engine, the
# layouts and the editing of fields.
runtime_layers='platform/record_io platform/record_units platform/record_engine platform/record_layout'

# The library's folders, as CMakeLists.txt lists them.
read -r -a dirs <<<"$(sed -n 's/^set(TALVOR_DIRS \(.*\))$/\1/p' CMakeLists.txt)"
if [ ${#dirs[@]} -eq 0 ]; then
    echo "check-floors: no set(TALVOR_DIRS ...) in CMakeLists.txt" >&2
    exit 2
fi
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT

# Every file of the tree, for the includes to be resolved against, and the sources of the library.
find . \( -path ./build -o -path ./.git \) -prune -o -type f -print | sed 's#^\./##' | sort >"$tmp/tree"
find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort >"$tmp/sources"

# The includes as edges "include A B where", A and B without their extensions; refused includes straight
# away as "refused where: why".
includes() {
    xargs grep -HnE '^[[:space:]]*#[[:space:]]*include' <"$tmp/sources" | awk -v tree="$tmp/tree" \
        -v macros="$system_macros" '
        BEGIN {
            while ((getline f <tree) > 0) intree[f] = 1
            n = split(macros, m, " ")
            for (i = 1; i <= n; i++) macro[m[i]] = 1
        }
        {
            c = index($0, ":"); file = substr($0, 1, c - 1); rest = substr($0, c + 1)
            c = index(rest, ":"); where = file ":" substr(rest, 1, c - 1) ": " substr(rest, c + 1)
            text = substr(rest, c + 1)
            dir = file; sub(/\/[^\/]*$/, "", dir)
            if (match(text, /#[ \t]*include[ \t]*"[^"]*"/)) {
                s = substr(text, RSTART, RLENGTH); sub(/^#[ \t]*include[ \t]*"/, "", s); sub(/"$/, "", s)
                if (s !~ /^[A-Za-z0-9_]+(\/[A-Za-z0-9_]+)*\.[A-Za-z]+$/)
                    print "refused " where ": an include names its file from the root of the tree"
                else if ((dir "/" s) in intree)
                    print "refused " where ": the compiler reads " dir "/" s ", beside the file"
                else if (!(s in intree))
                    print "refused " where ": no file of the tree"
                else if (file ~ /^[a-z_]+\/records\.h$/ && s !~ /^platform\//)
                    print "refused " where ": a records.h is data only and includes only platform/"
                else {
                    a = file; sub(/\.[A-Za-z]+$/, "", a); b = s; sub(/\.[A-Za-z]+$/, "", b)
                    if (a != b) print "include " a " " b " " where
                }
            } else if (match(text, /#[ \t]*include[ \t]*<[^>]*>/)) {
                s = substr(text, RSTART, RLENGTH); sub(/^#[ \t]*include[ \t]*</, "", s); sub(/>$/, "", s)
                if (s in intree) print "refused " where ": a file of the tree is included in quotes"
            } else {
                s = text; sub(/^[ \t]*#[ \t]*include/, "", s); sub(/^[ \t]+/, "", s); sub(/[ \t]*(\/\/.*)?$/, "", s)
                if (!(s in macro))
                    print "refused " where ": an include names its file in quotes or angle brackets;" \
                        " through a macro only a system library'"'"'s header (" macros ")"
            }
        }'
}

# The calls as edges "call A B symbol": A uses the symbol that B defines. Symbols defined weakly (inline
# functions and templates of the headers) belong to no file: their headers are read as includes. Objects of
# sources that no longer exist are left out. The objects as "source object identity", found in one pass.
objects() {
    local t
    for t in talvor_lib talvor; do
        [ -d "$build/CMakeFiles/$t.dir" ] || continue
        find -L "$build/CMakeFiles/$t.dir" -name '*.cpp.o' -printf '%p %D:%i:%s:%T@\n'
    done | awk -v sources="$tmp/sources" '
        BEGIN { while ((getline f <sources) > 0) source[f] = 1 }
        {
            src = $1; sub(/^.*\/CMakeFiles\/[^\/]*\.dir\//, "", src); sub(/\.o$/, "", src)
            if (src in source) print src, $1, $2
        }' | sort
}
# The symbols of the objects ("object: symbol type", of the types the calls are read from: defined in the
# text, data, bss or read-only data, or used), those of an object whose identity is unchanged from the
# symbols kept in the build folder, the others read anew (nm); then kept again, where the build folder can
# be written.
symbols() {
    local kept=$build/check-floors.symbols
    [ -f "$kept" ] || kept=/dev/null
    awk -v objects="$tmp/objects" -v stale="$tmp/stale" -v stamps="$tmp/stamps" '
        BEGIN { while ((getline l <objects) > 0) { split(l, p, " "); identity[p[2]] = p[3] } }
        $1 == "@" { same[$2] = ($2 in identity) && identity[$2] == $3; next }
        { o = $1; sub(/:$/, "", o); if (same[o]) print }
        END {
            for (o in identity) {
                if (!same[o]) print o >stale
                print "@", o, identity[o] >stamps
            }
        }' "$kept" >"$tmp/symbols"
    if [ -s "$tmp/stale" ]; then
        xargs nm -A -P <"$tmp/stale" >"$tmp/read" || return 1
        awk '$3 ~ /^[TDBRU]$/ { print $1, $2, $3 }' "$tmp/read" >>"$tmp/symbols"
    fi
    if [ -w "$build" ] && cat "$tmp/stamps" "$tmp/symbols" >"$build/check-floors.symbols.$$"; then
        mv -f "$build/check-floors.symbols.$$" "$build/check-floors.symbols"
    fi
    rm -f "$build/check-floors.symbols.$$"
    return 0
}
calls() {
    symbols || return 1
    awk -v objects="$tmp/objects" '
        BEGIN { while ((getline l <objects) > 0) { split(l, p, " "); sub(/\.cpp$/, "", p[1]); stem[p[2] ":"] = p[1] } }
        $3 ~ /^[TDBR]$/ { def[$2] = stem[$1] }
        $3 == "U" { use[NR] = stem[$1] " " $2 }
        END {
            for (i in use) {
                split(use[i], u, " ")
                d = def[u[2]]
                if (d != "" && d != u[1] && !((u[1] " " d) in seen)) { seen[u[1] " " d] = 1; print "call " u[1] " " d " " u[2] }
            }
        }' "$tmp/symbols"
}

# Every edge judged by the floors, the rooms and the layers, and every pair of files that use each other.
judge() {
    local f rooms=""
    for f in "${!rooms_below[@]}"; do rooms="$rooms$f:${rooms_below[$f]};"; done
    awk -v floors="$(printf '%s|' "${floors[@]}")" -v rooms="$rooms" -v folder="$rooms_folder" \
        -v layers="$runtime_layers" '
        BEGIN {
            n = split(floors, fl, "|")
            for (i = 1; i <= n; i++) { m = split(fl[i], u, " "); for (j = 1; j <= m; j++) floor[u[j]] = i }
            n = split(rooms, rl, ";")
            for (i = 1; i <= n; i++) if (rl[i] != "") { split(rl[i], kv, ":"); below[kv[1]] = " " kv[2] " " }
            n = split(layers, ll, " ")
            for (i = 1; i <= n; i++) layer[ll[i]] = i
        }
        function unit(f, p) {
            if (f ~ /^[a-z_]+\/records$/) return "records"
            split(f, p, "/")
            return p[1]
        }
        function room(f, p) { return split(f, p, "/") > 2 ? p[2] : "top" }
        function shown(r) { return r == "top" ? "its calculation control" : "room " r "/" }
        function name(u) { return u == "records" ? "the records" : u "/" }
        function why(a, b, ua, ub, ra, rb) {
            ua = unit(a); ub = unit(b)
            if (!(ua in floor)) return name(ua) " stands on no floor"
            if (!(ub in floor)) return name(ub) " stands on no floor"
            if (ua == ub) {
                ra = room(a); rb = room(b)
                if (ua == folder && ra != rb && index(below[ra], " " rb " ") == 0)
                    return shown(ra) " of " folder "/ may not use " shown(rb)
                if ((a in layer) && (b in layer) && layer[a] > layer[b])
                    return "layer " a " of the record runtime stands below " b
                return ""
            }
            if (floor[ua] < floor[ub]) {
                if (ub == folder && room(b) != "top")
                    return "of " folder "/ the floors above it use only its calculation control"
                return ""
            }
            if (floor[ua] == floor[ub]) return name(ua) " and " name(ub) " stand on one floor"
            return name(ua) " stands below " name(ub)
        }
        $1 == "refused" { sub(/^refused /, ""); print; next }
        {
            where = $0; sub(/^[^ ]* [^ ]* [^ ]* /, "", where)
            w = why($2, $3)
            if ($1 == "include" && w != "") print where ": " w
            if ($1 == "call" && w != "") print $2 " calls " $3 " (" where "): " w
            if (!(($1 " " $2 " " $3) in edge)) edge[$1 " " $2 " " $3] = where
        }
        END {
            for (k in edge) {
                split(k, p, " ")
                r = p[1] " " p[3] " " p[2]
                if ((r in edge) && p[2] < p[3])
                    print p[2] " <-> " p[3] " (" p[1] "s both ways: " edge[k] "; " edge[r] ")"
            }
        }' | c++filt | sort
}

# The build folder: every source of the library has its object, and nm reads them all.
if [ -n "$build" ]; then
    objects >"$tmp/objects"
    if [ ! -s "$tmp/objects" ]; then
        echo "check-floors: $build holds no object of the library: build it first" >&2
        exit 2
    fi
    missing=$(grep '\.cpp$' "$tmp/sources" | grep -vxFf <(awk '{ print $1 }' "$tmp/objects"))
    if [ -n "$missing" ]; then
        echo "check-floors: $build holds no object of these sources: build it first" >&2
        echo "$missing" >&2
        exit 2
    fi
fi

unplaced=$(for d in "${dirs[@]}"; do [[ " ${floors[*]} " == *" $d "* ]] || echo "$d"; done)
if [ -n "$unplaced" ]; then
    echo "check-floors: these folders of the library stand on no floor of scripts/check-floors.sh:" >&2
    echo "$unplaced" >&2
    exit 2
fi

includes >"$tmp/edges" || exit 2
if [ -n "$build" ]; then
    if ! calls >>"$tmp/edges"; then
        echo "check-floors: nm could not read the objects of $build" >&2
        exit 2
    fi
fi
bad=$(judge <"$tmp/edges")
if [ -n "$bad" ]; then
    echo "check-floors: these includes or calls break the floors of the source tree (ARCHITECTURE.md):" >&2
    echo "$bad" >&2
    exit 1
fi
