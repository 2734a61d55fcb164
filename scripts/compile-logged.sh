#!/bin/sh
# The compiler launcher of every build (CMakeLists.txt): runs one compile, passes on what it printed and
# keeps it beside the object as <object>.log. ./run-tests refuses the Release build when a log of one of its
# objects holds anything, so that warnings are errors for the tests without -Werror on the compile lines:
# ./talvor and ./run-tests then compile with the same lines and share every object of build/release, and a
# program built by ./talvor with another compiler is not refused for a warning.
#   usage: compile-logged.sh <compiler> <arguments> (with -o <object> among them)
obj=""
prev=""
for a in "$@"; do
    [ "$prev" = "-o" ] && obj=$a
    prev=$a
done
[ -n "$obj" ] || exec "$@"
rc=0
"$@" 2>"$obj.log" || rc=$?
cat "$obj.log" >&2
exit $rc
