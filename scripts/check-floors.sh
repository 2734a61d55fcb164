#!/usr/bin/env bash
# The floors of the source tree (see ARCHITECTURE.md). Prints every include or call that breaks them and
# fails.
#   platform/        includes only platform/
#   */records.h      data only: includes only platform/
#   frame/ kernel    of the other subsystems includes only their records.h; the run files of frame/
#                    (main program, input reader, load cases, iteration bounds, window geometry) may
#                    include everything
#   girder/          its rooms include only the rooms below them (the table below); other subsystems
#                    include of girder/ only its records.h and, from the run files of frame/, its
#                    calculation control
#   pairs            no two files include each other's headers in both directions
# With the build folder of a build as argument (build/release), also:
#   calls            no two object files of the library call each other in both directions
set -u
build=""
[ $# -gt 0 ] && build=$(cd "$1" && pwd)
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
run_files='^frame/(main|main_program|input_reader|load_cases|iteration_bounds|window_geometry)\.(h|cpp):'
subsystems=(platform frame materials section torsion girder checks plots)

# The rooms of girder/ and the rooms each may include (girder/records.h is open to all of them): the
# calculation control at the top drives the analysis and creep; the analysis runs the passes over the rows,
# the energy, the fit and the pages; the pages print what the energy found; creep reads the rows.
declare -A girder_below=(
    [top]='analysis creep'
    [analysis]='rows energy fit pages'
    [creep]='rows'
    [pages]='energy'
    [fit]=''
    [energy]='rows'
    [rows]=''
)

# Every include of a girder room from a file of girder/ whose room may not include it, and every include
# of a girder room from another subsystem.
girder_includes() {
    local f room target allowed
    while IFS=: read -r f line text; do
        target=$(sed -E 's#.*"girder/([a-z_]+)/.*#\1#' <<<"$text")
        case $f in
            girder/*/*) room=${f#girder/} room=${room%%/*} ;;
            girder/*) room=top ;;
            *) echo "$f:$line:$text"; continue ;;
        esac
        [ "$target" = "$room" ] && continue
        allowed=" ${girder_below[$room]-} "
        [[ $allowed == *" $target "* ]] || echo "$f:$line:$text"
    done < <(grep -rHn --include='*.h' --include='*.cpp' '#include "girder/[a-z_]*/' "${subsystems[@]}")
    grep -rHn --include='*.h' --include='*.cpp' '#include "girder/' "${subsystems[@]}" | grep -v '^girder/' |
        grep -v '#include "girder/records\.h"' | grep -Ev "$run_files" | grep -v '#include "girder/[a-z_]*/'
    grep -rHn --include='*.h' --include='*.cpp' '#include "girder/' "${subsystems[@]}" | grep -v '^girder/' |
        grep -E "$run_files" | grep -Ev '#include "girder/(records|calculation_control)\.h"'
}

# Two files A and B (a file is a header with its source) where A includes B's header and B includes A's.
include_pairs() {
    local f
    for f in $(find "${subsystems[@]}" -name '*.h' -o -name '*.cpp' | sort); do
        grep -o '^#include "[^"]*\.h"' "$f" | sed -E "s#^\#include \"(.*)\.h\"#${f%.*} \1#"
    done | awk '
        $1 != $2 { e[$1 " " $2] = 1 }
        END {
            for (k in e) {
                split(k, p, " ")
                if ((p[2] " " p[1]) in e && p[1] < p[2]) print p[1] " <-> " p[2] " (includes both ways)"
            }
        }' | sort
}

# Two object files of the library A and B where A calls (or reads) what B defines and B what A defines.
# Symbols defined weakly (inline functions and templates of the headers) belong to no file. Objects of
# sources that no longer exist are left out.
call_pairs() {
    local build=$1 o src
    find "$build/CMakeFiles/talvor_lib.dir" -name '*.cpp.o' | sort | while read -r o; do
        src=${o#"$build/CMakeFiles/talvor_lib.dir/"}
        src=${src%.o}
        [ -f "$src" ] || continue
        nm -P "$o" | awk -v f="${src%.cpp}" '
            $2 ~ /^[TDBR]$/ { print "D", f, $1 }
            $2 == "U" { print "U", f, $1 }'
    done | awk '
        $1 == "D" { def[$3] = $2 }
        $1 == "U" { use[NR] = $2 " " $3 }
        END {
            for (i in use) {
                split(use[i], u, " ")
                d = def[u[2]]
                if (d != "" && d != u[1] && !((u[1] " " d) in e)) e[u[1] " " d] = u[2]
            }
            for (k in e) {
                split(k, p, " ")
                if ((p[2] " " p[1]) in e && p[1] < p[2])
                    print p[1] " <-> " p[2] " (calls both ways: " e[k] ", " e[p[2] " " p[1]] ")"
            }
        }' | c++filt | sort
}

bad=$(
    {
        grep -Hn '#include "' platform/*.h platform/*.cpp | grep -v '#include "platform/'
        grep -Hn '#include "' */records.h | grep -v '#include "platform/'
        grep -Hn '#include "' frame/*.h frame/*.cpp | grep -Ev "$run_files" |
            grep -Ev '#include "(frame|platform)/|#include "[a-z]+/records\.h"'
        girder_includes
        include_pairs
        [ -z "$build" ] || call_pairs "$build"
    } 2>/dev/null
)
if [ -n "$bad" ]; then
    echo "check-floors: these includes or calls break the floors of the source tree (ARCHITECTURE.md):" >&2
    echo "$bad" >&2
    exit 1
fi
