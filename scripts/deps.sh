# Build dependencies of TALVOR (Debian package names). Sourced by ./talvor and ./run-tests.
# libcairo2-dev draws the pictures, libpng-dev writes them, fonts-dejavu-core holds their one text font;
# these -dev packages and those they depend on also hold the static libraries the program is linked with.
TALVOR_PACKAGES="cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libpng-dev fonts-dejavu-core"
# What ./run-tests needs beyond the build: the format check, clang with libFuzzer for the fuzz target, lld
# (the quicker linker of the test programs), and python3 for the test of scripts/compare-builds.py.
TALVOR_TEST_PACKAGES="clang-format clang libclang-rt-14-dev lld python3"

# Installs the packages named (default: the build packages) that are missing.
talvor_ensure_packages() {
    local missing=""
    local p
    for p in ${1:-$TALVOR_PACKAGES}; do
        dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = "0" ] && command -v apt-get >/dev/null 2>&1; then
        echo "talvor: installing build packages:$missing" >&2
        DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2 &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >&2
    else
        echo "talvor: these build packages are missing:$missing (install them as root)" >&2
        return 1
    fi
}

talvor_generator() {
    if command -v ninja >/dev/null 2>&1; then echo "-G Ninja"; fi
}
