#!/usr/bin/env bash
# Configures and builds everything into ./build, or into the folder given first, configured with
# the CMake options that follow it (./build.sh build-sanitize -DHX_SANITIZE=ON). "--target NAME",
# once or more, builds only those targets and what they need (./build.sh build --target hx2000).
set -euo pipefail
cd "$(dirname "$0")"
dir=${1:-build}
[ $# -gt 0 ] && shift
options=()
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = --target ] && [ $# -gt 1 ]; then
        targets+=(--target "$2")
        shift 2
    else
        options+=("$1")
        shift
    fi
done
launcher=()
# A compiler cache, when the machine has one (setup-deps.sh installs it), makes a rebuild of the
# same checkout quick: after a switch of branch or in a build folder made anew.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths relative to the checkout, and the build folder left out of the key, let another clone of
# the same sources (a packager's, CI's) take the objects this one compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
# Configured once; options given again are applied to the existing folder.
if [ ! -f "$dir/build.ninja" ] || [ ${#options[@]} -gt 0 ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${options[@]}" >/dev/null
fi
cmake --build "$dir" "${targets[@]}"
