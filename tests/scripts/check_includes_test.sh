#!/usr/bin/env bash
# scripts/check-includes.sh compiles alone the sources that a change touches and refuses one that uses a
# standard header it does not include. In a scratch repository with one folder of the library and one of
# the tests: on main, the sources of the last commit, and none where there is no commit before it; on a
# branch, those changed since its merge base with main, committed or not, new files among them; a header
# alone; a test source with the definitions of the test programs; nothing outside the source folders;
# every tracked source with --all.
#   usage: check_includes_test.sh <repository>
set -u
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
repo=$tmp/tree
mkdir -p "$repo/scripts" "$repo/platform" "$repo/tests/platform" "$repo/docs"
cp "$src/scripts/check-includes.sh" "$repo/scripts/"
printf 'set(TALVOR_DIRS platform)\n' >"$repo/CMakeLists.txt"
cd "$repo" || exit 1
git() { command git -c user.name=test -c user.email=test@example.invalid "$@"; }

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# expect <exit status> <texts the output must hold, | between two> <text it must not hold> -- <arguments>
expect() {
    local want=$1 texts=$2 not=$3 rc=0 text
    shift 4
    scripts/check-includes.sh "$@" >"$tmp/out" 2>&1 || rc=$?
    if [ "$rc" != "$want" ]; then
        fail "check-includes $*: exit status $rc, not $want (\"$texts\")"
        cat "$tmp/out"
        return
    fi
    IFS='|' read -r -a texts <<<"$texts"
    for text in "${texts[@]}"; do
        if ! grep -qF -- "$text" "$tmp/out"; then
            fail "check-includes $*: the output does not hold \"$text\""
            cat "$tmp/out"
            return
        fi
    done
    if [ -n "$not" ] && grep -qF -- "$not" "$tmp/out"; then
        fail "check-includes $*: the output holds \"$not\""
        cat "$tmp/out"
    fi
}

# A header and its source that include what they use; then a source that uses std::pair, whose header
# <utility> it does not include (the precompiled header of a build would hold it). Small standard headers
# keep each compile short.
printf '#pragma once\n#include <cstddef>\nstd::size_t ones();\n' >platform/ones.h
printf '#include "platform/ones.h"\nstd::size_t ones() { return 1; }\n' >platform/ones.cpp
git init -q -b main
git add -A
git commit -q -m first
expect 0 "no source checked" "" --

printf '#include "platform/ones.h"\nint first(const std::pair<int, int>& p) { return p.first; }\n' >platform/first.cpp
git add -A
git commit -q -m "a source without its include"
expect 1 "platform/first.cpp:2|1 of 1 sources do not compile alone" "" --

# On a branch: the sources changed since the merge base, committed or not, and new ones not ignored.
git checkout -q -b topic
sed -i '1a #include <utility>' platform/first.cpp
git commit -q -am "the include"
expect 0 "since the merge base with main: 1 compiled alone" "" --
printf 'std::int32_t number() { return 1; }\n' >platform/number.cpp
expect 1 "platform/number.cpp:1|1 of 2 sources" "platform/first.cpp:" --
printf '#include <cstdint>\n' | cat - platform/number.cpp >"$tmp/number.cpp" && mv "$tmp/number.cpp" platform/number.cpp
expect 0 "2 compiled alone" "" --

# A header compiled alone; a source outside the source folders is not compiled.
sed -i '/#include <cstddef>/d' platform/ones.h
printf 'std::size_t outside();\n' >docs/outside.cpp
expect 1 "platform/ones.h:2|2 of 3 sources" "docs/outside.cpp" --
git checkout -q platform/ones.h

# A test source, with the include path and the definitions of the test programs.
printf '#include "platform/ones.h"\nconst char* where() { return TALVOR_SOURCE_DIR; }\n' >tests/platform/where_test.cpp
expect 0 "3 compiled alone" "" --

# Sources named, and every tracked one.
expect 0 "the sources named: 2 compiled alone" "" -- platform/number.cpp platform/ones.cpp
git add -A
git commit -q -m "every source"
git checkout -q main
expect 1 "1 of 3 sources do not compile alone" "" -- --all

if [ "$failures" -gt 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "check-includes checked the sources it says"
