#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./setup-deps.sh
./build.sh
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
