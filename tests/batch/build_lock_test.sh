#!/bin/sh
# Eight calls of the talvor script started together after a source update share one build and all run the
# program that build made: none runs a program while it is being written ("Text file busy"), none starts a
# second build. The script runs in a small copy of the repository (the script, scripts/deps.sh, one source)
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
for i in 1 2 3 4 5 6 7 8; do
    (
        rc=0
        "$repo/talvor" "$i" >"$tmp/out$i" 2>"$tmp/err$i" || rc=$?
        echo $rc >"$tmp/rc$i"
    ) &
done
wait
fail=0
for i in 1 2 3 4 5 6 7 8; do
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
exit $fail
