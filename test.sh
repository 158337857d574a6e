#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: first the normal build, then
# again built with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")"
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
./setup-deps.sh
./build.sh
(cd build && ctest --output-on-failure -j"$jobs" "$@")

# A fault stops the program that shows it; leaks are reported too, except those of system
# libraries named in the suppressions file. The test programs read these at build time as well,
# when they list their tests.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Optimised a little and with line tables only, the instrumented build stays quick to compile;
# compiled eight sources to a unit, it reads the headers they share once. The normal build above
# compiles each source alone, so a source that does not include what it uses still fails there.
./build.sh build-sanitize -DHX_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_UNITY_BUILD=ON
# The tray tests run a session bus whose library leaks from frames that come unsymbolised, where
# the suppression cannot name them; the normal build runs them.
(cd build-sanitize && ctest --output-on-failure -j"$jobs" -E '^ClangFormat$|TrayDesktopTest' "$@")
