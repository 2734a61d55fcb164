#!/bin/sh
# Eight calls of the talvor script started together after a source update share one build and all run the
# program that build made: none runs a program while it is being written ("Text file busy", or half a
# program), none starts a second build; nor do four more calls started while the build writes the program,
# when it is already newer than every source. A mark left by a build that was broken off costs one locked
# call, which clears it, and no build. The script runs in a small copy of the repository (the script, scripts/deps.sh, one source)
# with a stand-in for cmake on the PATH: it takes its time and writes the program in place, as a linker
# does, and notes each build it makes.
#   usage: build_lock_test.sh <repository>
set -eu
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
repo=$tmp/repo
mkdir -p "$repo/scripts" "$repo/build/release" "$tmp/bin"
cp "$src/talvor" "$repo/talvor"
cp "$src/scripts/deps.sh" "$repo/scripts/deps.sh"
echo 'int main() { return 0; }' >"$repo/main.cpp"
: >"$repo/build/release/build.ninja"

cat >"$tmp/bin/cmake" <<'EOF'
#!/bin/sh
# cmake --build <build folder> --target talvor -j <jobs>
[ "$1" = "--build" ] || { echo "unexpected cmake call: $*" >&2; exit 2; }
echo build >>"$2/builds.log"
sleep 0.1
{
    echo '#!/bin/sh'
    sleep 0.1
    echo 'echo "run $*"'
} >"$2/talvor"
chmod +x "$2/talvor"
EOF
chmod +x "$tmp/bin/cmake"
PATH="$tmp/bin:$PATH"
export PATH

# A program built before a source update; then eight calls at once.
printf '#!/bin/sh\necho "old $*"\n' >"$repo/build/release/talvor"
chmod +x "$repo/build/release/talvor"
touch -d '2000-01-01' "$repo/build/release/talvor"
touch "$repo/main.cpp"
call() {
    (
        rc=0
        "$repo/talvor" "$1" >"$tmp/out$1" 2>"$tmp/err$1" || rc=$?
        echo $rc >"$tmp/rc$1"
    ) &
}
for i in 1 2 3 4 5 6 7 8; do
    call $i
done
# Four calls while the stand-in writes the program (for 0.1 s once it has begun).
n=0
while grep -q old "$repo/build/release/talvor" 2>/dev/null && [ $n -lt 500 ]; do
    sleep 0.01
    n=$((n + 1))
done
for i in 9 10 11 12; do
    call $i
done
wait
fail=0
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
    if [ "$(cat "$tmp/rc$i")" != 0 ] || [ "$(cat "$tmp/out$i")" != "run $i" ]; then
        echo "call $i: exit status $(cat "$tmp/rc$i"), output '$(cat "$tmp/out$i")', errors: $(cat "$tmp/err$i")"
        fail=1
    fi
done
builds=$(wc -l <"$repo/build/release/builds.log")
[ "$builds" -eq 1 ] || { echo "$builds builds for one source update"; fail=1; }
# The program is up to date now: a further call runs it at once.
[ "$("$repo/talvor" again)" = "run again" ] || fail=1
[ "$(wc -l <"$repo/build/release/builds.log")" -eq "$builds" ] || { echo "an up-to-date program was built again"; fail=1; }
# A build broken off left its mark.
: >"$repo/build/.talvor-building"
[ "$("$repo/talvor" marked)" = "run marked" ] || fail=1
[ ! -e "$repo/build/.talvor-building" ] || { echo "the mark of a broken-off build stays"; fail=1; }
[ "$(wc -l <"$repo/build/release/builds.log")" -eq "$builds" ] || { echo "a marked up-to-date program was built again"; fail=1; }
exit $fail
