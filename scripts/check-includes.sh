#!/usr/bin/env bash
# Every C++ source that a change touches, compiled alone for its syntax only: without the precompiled
# standard headers of the builds (CMakeLists.txt), without any forced include and outside the unity source
# of its test program, with the include paths, the language standard and the definitions of the Release
# build. So a source that uses a standard header (or a header of the tree) that it does not include itself
# fails here, while both builds, which read these headers precompiled or in one unity source with the other
# test sources of its folder, would compile it. A header (.h) is compiled alone the same way: it includes
# what it uses. Warnings are left to the builds, which refuse them.
#
# Which sources: those added or changed (committed or not, or new and not ignored) since the merge base of
# HEAD with origin/main (or with main where there is no origin/main); where that is HEAD itself (a clone of
# main, as CI's), those of the last commit and what is not committed. No git, no such branch and no first
# commit before HEAD: nothing, said so. With --all: every tracked source; with file names: those.
#   usage: check-includes.sh [--all | <file>...]
# Compiler: clang++ where installed (it parses a test source with the test framework in half the time of
# g++; both read the same standard library), else g++; TALVOR_INCLUDE_CHECK_CXX chooses another.
set -u
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 2
root=$PWD

# The folders whose sources are compiled: the library's (CMakeLists.txt, TALVOR_DIRS), the tests, the
# benchmarks.
read -r -a dirs <<<"$(sed -n 's/^set(TALVOR_DIRS \(.*\))$/\1/p' CMakeLists.txt)"
dirs+=(tests bench)
ours() {
    local f=$1 d
    case $f in *.cpp | *.h) ;; *) return 1 ;; esac
    for d in "${dirs[@]}"; do
        case $f in "$d"/*) [ -f "$f" ] && return 0 ;; esac
    done
    return 1
}

files=()
if [ "${1:-}" = "--all" ]; then
    what="every source"
    while IFS= read -r f; do ours "$f" && files+=("$f"); done < <(
        git ls-files -- '*.cpp' '*.h' 2>/dev/null || find "${dirs[@]}" -name '*.cpp' -o -name '*.h'
    )
elif [ $# -gt 0 ]; then
    what="the sources named"
    for f in "$@"; do
        f=${f#"$root"/}
        ours "$f" && files+=("$f")
    done
else
    base=""
    what=""
    if git rev-parse --verify -q HEAD >/dev/null 2>&1; then
        for ref in origin/main main; do
            if git rev-parse --verify -q "$ref" >/dev/null; then
                base=$(git merge-base HEAD "$ref" 2>/dev/null) || base=""
                [ -n "$base" ] && what="the sources changed since the merge base with $ref" && break
            fi
        done
        if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
            if git rev-parse --verify -q HEAD~1 >/dev/null; then
                base=$(git rev-parse HEAD~1)
                what="the sources of the last commit and those not committed"
            else
                base=""
            fi
        fi
    fi
    if [ -z "$base" ]; then
        echo "check-includes: no git history to compare with: no source checked"
        exit 0
    fi
    while IFS= read -r f; do ours "$f" && files+=("$f"); done < <(
        git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
        git ls-files --others --exclude-standard -- '*.cpp' '*.h'
    )
fi
mapfile -t files < <(printf '%s\n' "${files[@]}" | sed '/^$/d' | sort -u)
if [ ${#files[@]} -eq 0 ]; then
    echo "check-includes: $what: none"
    exit 0
fi

cxx=${TALVOR_INCLUDE_CHECK_CXX:-}
if [ -z "$cxx" ]; then
    if command -v clang++ >/dev/null 2>&1; then cxx=clang++; else cxx=g++; fi
fi
# The include paths of the libraries the library reads (cairo, FreeType, libpng), as system paths, as
# the builds take them.
read -r -a system_includes <<<"$(pkg-config --cflags-only-I cairo cairo-ft freetype2 libpng | sed 's/-I/-isystem /g')"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export root cxx tmp
export TALVOR_SYSTEM_INCLUDES="${system_includes[*]}"
started=$SECONDS
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 1 bash -c '
    f=$1
    read -r -a system_includes <<<"$TALVOR_SYSTEM_INCLUDES"
    # The test programs and the benchmarks also read the folder tests/ and their two definitions.
    extra=()
    case $f in tests/* | bench/*)
        extra=(-I"$root/tests" -DGTEST_HAS_PTHREAD=1 "-DTALVOR_EXE=\"talvor\"" "-DTALVOR_SOURCE_DIR=\"$root\"") ;;
    esac
    lang=()
    case $f in *.h) lang=(-x c++) ;; esac
    out=$tmp/$(printf "%s" "$f" | tr / _)
    if ! "$cxx" -std=c++20 -DNDEBUG -ffp-contract=off -fno-fast-math -w -fsyntax-only "${extra[@]}" -I"$root" \
        "${system_includes[@]}" "${lang[@]}" "$root/$f" >"$out.log" 2>&1; then
        mv "$out.log" "$out.failed"
    fi
' check-includes
failed=0
for log in "$tmp"/*.failed; do
    [ -e "$log" ] || continue
    failed=$((failed + 1))
    cat "$log" >&2
done
if [ "$failed" -gt 0 ]; then
    echo "check-includes: $failed of ${#files[@]} sources do not compile alone (above): each includes what it uses" >&2
    exit 1
fi
echo "check-includes: $what: ${#files[@]} compiled alone with $cxx in $((SECONDS - started)) s"
