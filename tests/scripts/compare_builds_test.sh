#!/usr/bin/env bash
# scripts/compare-builds.py says what it could not compare. With stand-ins for the two builds:
#   - a program that never reads is refused before any run (exit status 2), within the short wait for the
#     first question, not counted as unchanged after the timeout of every run;
#   - a program that asks its first question and then hangs times out in both builds: the run is listed
#     as not compared and the exit status is 1, never "0 of 1 runs changed" with exit status 0;
#   - a program that asks for the data file's name and ends with exit status 0 compares as unchanged;
#   - a stand-in that forks (a script without exec) and times out leaves no child running: its whole
#     process group goes;
#   - a program that closes its output and goes on is ended at the timeout, not waited for;
#   - a stand-in that starts the program without exec is refused as a program that asks nothing: it waits
#     for its child, never in a read;
#   - a list line of thousands of values is cut;
#   - the wait for input is told by the system call of the program's own architecture (read from its
#     executable: a 32-bit build under a 64-bit kernel by the 32-bit numbers) and by the process state
#     alone.
#   usage: compare_builds_test.sh <repository>
set -u
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
printf '  1\n' > "$tmp/X.TVR"
cat > "$tmp/silent" <<'STUB'
#!/bin/sh
exec sleep 60
STUB
cat > "$tmp/hangs" <<'STUB'
#!/bin/sh
echo " NAME DER EINGABEDATEI >"
read name
exec sleep 60
STUB
cat > "$tmp/answers" <<'STUB'
#!/bin/sh
echo " NAME DER EINGABEDATEI >"
read name
echo " NAME DER EINGABEDATEI >"
read name || exit 0
exit 0
STUB
# A child started before the first question, so that every run that is answered has one (also the first
# run of each build, stopped at its first answer).
cat > "$tmp/forks" <<STUB
#!/bin/sh
sleep 60 &
echo \$! >> "$tmp/children"
echo " NAME DER EINGABEDATEI >"
read name
wait
STUB
# Reports of many values, of another kind in each build.
for build in old new; do
    value="GRENZTRAGMOMENT M_Rd =    1.0"
    [ $build = new ] && value="q,kr =    2.0"
    cat > "$tmp/many_$build" <<STUB
#!/bin/sh
echo " NAME DER EINGABEDATEI >"
read name
i=0
while [ \$i -lt 5000 ]; do echo "$value"; i=\$((i + 1)); done > X.ERG
echo " NAME DER EINGABEDATEI >"
read name || exit 0
exit 0
STUB
done
# Closes its output once it has the data file's name, and goes on far beyond any timeout here.
cat > "$tmp/closes" <<'STUB'
#!/bin/sh
echo " NAME DER EINGABEDATEI >"
read name
exec >&- 2>&-
exec sleep 600
STUB
# Starts the program without exec and waits for it.
cat > "$tmp/wraps" <<STUB
#!/bin/sh
"$tmp/answers"
exit \$?
STUB
chmod +x "$tmp/silent" "$tmp/hangs" "$tmp/answers" "$tmp/forks" "$tmp/many_old" "$tmp/many_new" "$tmp/closes" \
    "$tmp/wraps"
# The interpreter itself, found once (a version manager's shim takes a second of its own at each call).
python=$(python3 -c 'import sys; print(sys.executable)')
compare() {  # <old> <new> <timeout> <first answer>
    "$python" -S "$src/scripts/compare-builds.py" --plain-only --timeout "$3" --first-answer "$4" "$tmp/$1" \
        "$tmp/$2" "$tmp/X.TVR" > "$tmp/out" 2>&1
}

# The stand-ins that answer get a long wait for their first question (a loaded machine may start them
# slowly); they are answered as soon as they ask.
start=$(date +%s)
compare silent answers 300 1
status=$?
[ $status -eq 2 ] || fail "a program that never reads: exit status $status, not 2"
grep -q "asked nothing within 1 s" "$tmp/out" || fail "a program that never reads is not named: $(cat "$tmp/out")"
[ $(($(date +%s) - start)) -lt 150 ] || fail "a program that never reads was waited for to its timeout"
compare answers silent 300 1
[ $? -eq 2 ] || fail "a new build that never reads is not refused"

compare hangs hangs 1 60
status=$?
[ $status -eq 1 ] || fail "runs that time out in both builds: exit status $status, not 1"
grep -q "X.TVR: timeout -> timeout" "$tmp/out" || fail "the run timed out in both builds is not listed: $(cat "$tmp/out")"
grep -q "0 of 1 runs changed, 1 not compared" "$tmp/out" || fail "the counts: $(cat "$tmp/out")"

compare forks forks 1 60
[ $? -eq 1 ] || fail "stand-ins that fork and time out: exit status not 1: $(cat "$tmp/out")"
[ -s "$tmp/children" ] || fail "the stand-ins that fork did not start their children"
# A child killed with its group ends at once, but the kill takes effect when it is scheduled: a loaded
# machine (two cores running the whole suite) is given half a minute; an idle one ends it at the first look.
for child in $(cat "$tmp/children"); do
    for i in $(seq 1 600); do
        state=$(awk '{print $3}' "/proc/$child/stat" 2>/dev/null)
        [ -z "$state" ] || [ "$state" = Z ] && break
        sleep 0.05
    done
    [ -z "$state" ] || [ "$state" = Z ] || fail "the child $child of a stand-in is still running ($state)"
    kill -9 "$child" 2>/dev/null
done

start=$(date +%s)
compare closes closes 2 60
status=$?
[ $status -eq 1 ] || fail "programs that close their output: exit status $status, not 1: $(cat "$tmp/out")"
grep -q "X.TVR: timeout -> timeout" "$tmp/out" || fail "the run that closed its output is not timed out: $(cat "$tmp/out")"
[ $(($(date +%s) - start)) -lt 150 ] || fail "a program that closed its output was waited for beyond its timeout"

compare wraps answers 300 1
status=$?
[ $status -eq 2 ] || fail "a stand-in without exec: exit status $status, not 2: $(cat "$tmp/out")"
grep -q "asked nothing within 1 s" "$tmp/out" || fail "a stand-in without exec is not named: $(cat "$tmp/out")"

compare many_old many_new 300 60
[ $? -eq 1 ] || fail "reports of other values: exit status not 1: $(cat "$tmp/out")"
grep -q "values (5000 -> 5000) differ from position 1 on" "$tmp/out" || fail "the values: $(head -c 600 "$tmp/out")"
longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n }' "$tmp/out")
[ "$longest" -le 400 ] || fail "a list line of $longest characters"

compare answers answers 300 60
status=$?
[ $status -eq 0 ] || fail "two programs that end alike: exit status $status, not 0: $(cat "$tmp/out")"
grep -q "0 of 1 runs changed, 0 not compared" "$tmp/out" || fail "the counts of a comparison: $(cat "$tmp/out")"

# The wait for input, told by the system call of this machine's architecture and by the process state
# alone (as on an architecture whose numbers the script does not know): a program blocked reading its
# standard input waits, one that sleeps does not.
"$python" -S - "$src/scripts/compare-builds.py" > "$tmp/out" 2>&1 <<'PY' || fail "the wait for input: $(cat "$tmp/out")"
import runpy, subprocess, sys, time, types
# The script's functions, without running its main part.
cb = types.SimpleNamespace(**runpy.run_path(sys.argv[1], run_name="compare_builds"))
# The read system calls by the executable's header: its class (32 or 64 bits) and machine decide, not the
# kernel's.
def header(bits, machine, little=True):
    order = "little" if little else "big"
    return b"\x7fELF" + bytes([1 if bits == 32 else 2, 1 if little else 2, 1]) + bytes(9) + \
        (2).to_bytes(2, order) + machine.to_bytes(2, order)
assert cb.syscalls_of_header(header(64, 62)) == {0, 17, 19}
assert cb.syscalls_of_header(header(32, 3)) == {3, 145, 180}, "a 32-bit x86 build"
assert cb.syscalls_of_header(header(32, 40)) == {3, 145, 180}, "a 32-bit arm build"
assert cb.syscalls_of_header(header(64, 183)) == {63, 65, 67}
assert cb.syscalls_of_header(header(64, 21, little=False)) == {3, 145, 179}
assert cb.syscalls_of_header(header(64, 9999)) is None
assert cb.syscalls_of_header(b"#!/bin/sh\n" + bytes(20)) is None
reader = subprocess.Popen(["sh", "-c", "read x"], stdin=subprocess.PIPE)
sleeper = subprocess.Popen(["sleep", "60"], stdin=subprocess.PIPE)
try:
    import platform
    native = {"x86_64": {0, 17, 19}, "aarch64": {63, 65, 67}}.get(platform.machine())
    assert native is None or cb.read_syscalls(reader.pid) == native, "the reader's own numbers"
    for reads in (cb.PROGRAM, None):
        deadline = time.time() + 60
        while not cb.waiting_for_input(reader.pid, reads) and time.time() < deadline:
            time.sleep(0.01)
        assert cb.waiting_for_input(reader.pid, reads), f"the reader, by {reads}"
        # By the state alone a sleeper is told apart only where the kernel names where it sleeps.
        with open(f"/proc/{sleeper.pid}/wchan") as f:
            named = f.read().strip() not in ("", "0")
        if reads is not None or named:
            assert not cb.waiting_for_input(sleeper.pid, reads), f"the sleeper, by {reads}"
finally:
    reader.kill()
    sleeper.kill()
PY

[ $failures -eq 0 ] && echo "compare-builds: all cases passed"
exit $((failures > 0))
