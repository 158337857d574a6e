#!/usr/bin/env bash
# Installs what is missing, builds, and starts hx2000 ("./run.sh hxopt -no" starts the option tool,
# which without an argument only says that hx2000 starts it).
set -euo pipefail
cd "$(dirname "$0")"
./setup-deps.sh
./build.sh
program=${1:-hx2000}
[ $# -gt 0 ] && shift
if [ ! -x "build/$program" ]; then
    echo "$program is not a program of this build: try hx2000 or hxopt."
    exit 0
fi
exec "build/$program" "$@"
