#!/usr/bin/env bash
# A time-bounded fuzzing campaign of the data-file input (not part of the tests):
#   scripts/fuzz-campaign.sh [seconds] [jobs] [asan|ubsan]
# Builds the libFuzzer target with clang, starts from the committed corpus, and keeps what it finds in
# build/fuzz-campaign/ (new corpus entries, and crash-* files to turn into test fixtures). "asan" (the
# default) builds build/fuzz-asan with ASan + UBSan at -O1 and the library instrumented for coverage (the
# sanitizer build of run-tests only replays the corpus and leaves the coverage out); "ubsan" builds
# build/fuzz-ubsan with UBSan alone at -O2, about four times as many executions per second for long
# campaigns.
set -eo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
jobs="${2:-1}"
kind="${3:-asan}"
# shellcheck source=scripts/deps.sh
. "$here/scripts/deps.sh"
talvor_ensure_packages "$TALVOR_PACKAGES $TALVOR_TEST_PACKAGES"
if [ "$kind" = ubsan ]; then
    build="$here/build/fuzz-ubsan"
    ub="-fsanitize=undefined,float-cast-overflow"
    CXX=clang++ cmake -S "$here" -B "$build" $(talvor_generator) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" -DCMAKE_CXX_FLAGS="$ub -fno-sanitize-recover=all" \
        -DCMAKE_EXE_LINKER_FLAGS="$ub" -DTALVOR_FUZZ=ON -DTALVOR_TESTS=OFF >/dev/null
else
    build="$here/build/fuzz-asan"
    CXX=clang++ cmake -S "$here" -B "$build" $(talvor_generator) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTALVOR_SANITIZE=ON -DTALVOR_FUZZ=ON -DTALVOR_WERROR=ON -DTALVOR_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_data_file -j "$(nproc)"
# A whole run with the strut post-iteration takes about 1 s in the Release build and 30 to 60 times that
# under the sanitizers on a loaded machine, so only a run beyond 90 s counts as a hang.
out="$here/build/fuzz-campaign"
mkdir -p "$out/corpus"
cp -n "$here"/tests/fuzz/corpus/* "$out/corpus/" 2>/dev/null || true
cd "$out"
exec "$build/fuzz_data_file" -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -max_len=8192 \
    -rss_limit_mb=4096 -timeout=90 -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus"
