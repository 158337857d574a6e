#!/usr/bin/env bash
# Fails, naming them, when tracked C++ files differ from what clang-format 14 makes of them
# with the repository's .clang-format. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format) || {
    echo "clang-format is not installed (./setup-deps.sh installs it)" >&2
    exit 1
}
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
if report=$("$format" --dry-run --Werror "${files[@]}" 2>&1); then
    exit 0
fi
unformatted=$(grep -o '^[^:]*\.\(cpp\|h\):[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u || true)
if [ -z "$unformatted" ]; then
    echo "$report" >&2
    echo "clang-format failed" >&2
else
    echo "Not formatted with clang-format:" >&2
    echo "$unformatted" >&2
fi
exit 1
