#!/usr/bin/env bash
# Configures and builds everything into ./build, or into the folder given first, configured with
# the CMake options that follow it (./build.sh build-sanitize -DHX_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")"
dir=${1:-build}
[ $# -gt 0 ] && shift
launcher=()
# A compiler cache, when the machine has one, makes rebuilds in other checkouts quick.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Configured once; options given again are applied to the existing folder.
if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
fi
cmake --build "$dir"
