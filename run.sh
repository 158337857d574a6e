#!/usr/bin/env bash
# Installs what is missing, builds, and starts hx2000 ("./run.sh hxopt" starts the option tool).
set -euo pipefail
cd "$(dirname "$0")"
./setup-deps.sh
./build.sh
program=${1:-hx2000}
[ $# -gt 0 ] && shift
if [ ! -x "build/$program" ]; then
    echo "$program is not there yet: this build holds the engine and its libraries only."
    exit 0
fi
exec "build/$program" "$@"
