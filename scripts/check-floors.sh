#!/usr/bin/env bash
# The floors of the source tree (see ARCHITECTURE.md). Prints every include that breaks them and fails.
#   platform/        includes only platform/
#   */records.h      data only: includes only platform/
#   frame/ kernel    of the other subsystems includes only their records.h; the run files of frame/
#                    (main program, input reader, load cases, iteration bounds, window geometry) may
#                    include everything
set -u
cd "$(dirname "${BASH_SOURCE[0]}")/.."
run_files='^frame/(main|main_program|input_reader|load_cases|iteration_bounds|window_geometry)\.(h|cpp):'
bad=$(
    {
        grep -Hn '#include "' platform/*.h platform/*.cpp | grep -v '#include "platform/'
        grep -Hn '#include "' */records.h | grep -v '#include "platform/'
        grep -Hn '#include "' frame/*.h frame/*.cpp | grep -Ev "$run_files" |
            grep -Ev '#include "(frame|platform)/|#include "[a-z]+/records\.h"'
    } 2>/dev/null
)
if [ -n "$bad" ]; then
    echo "check-floors: these includes break the floors of the source tree (ARCHITECTURE.md):" >&2
    echo "$bad" >&2
    exit 1
fi
