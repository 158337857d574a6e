#!/usr/bin/env bash
# Installs what is missing, builds the two programs (not the tests), and starts hx2000, or the
# program named first with the arguments after it. "./run.sh hxopt" starts the option tool as
# hx2000 starts it, with "-no"; started without an argument it only says that hx2000 starts it.
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-hx2000}
[ $# -gt 0 ] && shift
case $program in
    hx2000) ;;
    hxopt) [ $# -gt 0 ] || set -- -no ;;
    *)
        echo "$program is not a program of this build: try hx2000 or hxopt." >&2
        exit 2
        ;;
esac
./setup-deps.sh
# hx2000 offers the option tool in its tool menu only when hxopt is beside it.
./build.sh build --target hx2000 --target hxopt
exec "build/$program" "$@"
