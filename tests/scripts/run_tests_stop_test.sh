#!/usr/bin/env bash
# ./run-tests stopped by a signal ends every process it started and exits by that signal. The script runs
# as it is, in a scratch folder of its own, with stand-ins in place of the commands it calls (cmake, ctest,
# clang-format, git, dpkg, python3 and the scripts of scripts/): the build or test that the stop meets
# starts processes as real ones do, and waits. Each stand-in starts a child in its own process group (as
# timeout and ninja's compile jobs), one in a session of its own, one whose parent has ended, and one that
# cleared its environment. Three stops: SIGTERM during the Release build (the sanitizer build beside it),
# SIGINT during the Release tests and SIGHUP while the script waits for the sanitizer build. After each stop
# no process that the run started may be left: every one carries this test's mark in its environment.
# Every wait is a poll with a deadline, so a loaded machine only makes the test slower.
#   usage: run_tests_stop_test.sh <repository>
set -u
src=$1
tmp=$(mktemp -d)
mark="run-tests-stop-test-$$-$RANDOM"
# The processes that carry the mark of this test (in their environment), zombies and this shell's own
# helpers (which do not carry it) aside.
marked() {
    grep -lzx -- "RUN_TESTS_STOP_TEST=$mark" /proc/[0-9]*/environ 2>/dev/null |
        sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p'
}
describe() {
    local p
    for p in "$@"; do
        printf '  %s: %s\n' "$p" "$(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"
    done
}
cleanup() {
    local pids
    pids=$(marked)
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# Waits until the command succeeds, polling; fails after the deadline (in seconds).
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# The scratch tree: the script, its package list, and stand-ins for the scripts it calls.
tree=$tmp/tree
bin=$tmp/bin
mkdir -p "$tree/scripts" "$bin"
cp "$src/run-tests" "$tree/"
cp "$src/scripts/deps.sh" "$tree/scripts/"
for s in check-floors.sh check-includes.sh slowest-tests.py; do
    printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/$s"
    chmod +x "$tree/scripts/$s"
done
for c in clang-format git dpkg python3 nice; do
    printf '#!/bin/sh\nexit 0\n' >"$bin/$c"
done
# nice runs its command (the sanitizer build) at once.
printf '#!/bin/sh\nshift 2\nexec "$@"\n' >"$bin/nice"
# A build or test run that the stop meets: it starts processes of every kind, says so, and waits.
cat >"$bin/work" <<'EOF'
#!/usr/bin/env bash
sleep 300 &
timeout 300 sleep 300 &
setsid sleep 300 &
(sleep 300 &)
env -i RUN_TESTS_STOP_TEST="$RUN_TESTS_STOP_TEST" sleep 300 &
echo "$1" >>"$STARTED"
wait
EOF
# cmake: a configure makes the build folder; a build of the folder named in $HANG_BUILDS waits.
cat >"$bin/cmake" <<'EOF'
#!/usr/bin/env bash
if [ "$1" = --build ]; then
    case " $HANG_BUILDS " in *" ${2##*/} "*) exec work "build ${2##*/}" ;; esac
    exit 0
fi
while [ $# -gt 0 ]; do
    [ "$1" = -B ] && mkdir -p "$2"
    shift
done
EOF
# ctest: the tests of the build named in $HANG_TESTS wait.
cat >"$bin/ctest" <<'EOF'
#!/usr/bin/env bash
case " $HANG_TESTS " in *" ${2##*/} "*) exec work "tests ${2##*/}" ;; esac
EOF
chmod +x "$bin"/*

# stop <signal> <what the stop waits for> <builds that wait> <tests that wait> [<line of the script's output
# it waits for>]: runs the script until every command that waits has started (and the line is printed),
# sends the signal, and checks what is left.
stop() {
    local sig=$1 ready=$2 line=${5:-} pid rc left
    rm -rf "$tree/build" "$tmp/started"
    : >"$tmp/started"
    # Job control on: the script runs in a process group of its own and does not ignore SIGINT, as when
    # it is started from a terminal. A subshell starts it and keeps its exit status, so that the shell's
    # note of the signal that ended it stays out of the output.
    rm -f "$tmp/pid" "$tmp/rc"
    set -m
    (
        set -m
        RUN_TESTS_STOP_TEST=$mark PATH="$bin:$PATH" STARTED=$tmp/started HANG_BUILDS=$3 HANG_TESTS=$4 \
            "$tree/run-tests" </dev/null >"$tmp/log" 2>&1 &
        echo $! >"$tmp/pid"
        wait $!
        echo $? >"$tmp/rc"
    ) 2>/dev/null &
    set +m
    # shellcheck disable=SC2317
    started() {
        local w
        [ -s "$tmp/pid" ] || return 1
        for w in $ready; do grep -qx "${w//_/ }" "$tmp/started" || return 1; done
        [ -z "$line" ] || grep -qF -- "$line" "$tmp/log"
    }
    # shellcheck disable=SC2317
    ended() { [ -s "$tmp/rc" ]; }
    if ! poll 120 started; then
        fail "SIG$sig: the stand-ins did not start ($(tr '\n' ',' <"$tmp/started"))"
        cat "$tmp/log"
        [ -s "$tmp/pid" ] && kill -KILL "$(cat "$tmp/pid")" 2>/dev/null
        wait
        return
    fi
    pid=$(cat "$tmp/pid")
    kill -s "$sig" "$pid"
    if ! poll 120 ended; then
        fail "SIG$sig: run-tests did not end"
        kill -KILL "$pid" 2>/dev/null
    fi
    wait
    rc=$(cat "$tmp/rc")
    [ "$rc" = $((128 + $(kill -l "$sig"))) ] || fail "SIG$sig: exit status $rc"
    grep -q "run-tests: stopped by SIG$sig" "$tmp/log" || fail "SIG$sig: the script does not say it was stopped"
    left=$(marked)
    if [ -n "$left" ]; then
        # shellcheck disable=SC2086
        fail "SIG$sig: processes left:
$(describe $left)"
        cat "$tmp/log"
        # shellcheck disable=SC2086
        kill -KILL $left 2>/dev/null
    fi
}

stop TERM "build_release build_sanitize" "release sanitize" ""
stop INT "build_sanitize tests_release" "sanitize" "release"
stop HUP "build_sanitize" "sanitize" "" "run-tests: Release tests"

if [ "$failures" -gt 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "run-tests ended every process it started, for SIGTERM, SIGINT and SIGHUP"
