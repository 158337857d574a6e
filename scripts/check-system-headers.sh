#!/usr/bin/env bash
# Fails, naming file and line, when a tracked product file outside platform/ includes a
# POSIX or Linux system header: only platform/ talks to the operating system. The tests
# (tests/, the fuzz harnesses among them), the benchmarks (bench/) and the screenshot tool
# (screenshots/) drive the system themselves and are exempt.
set -euo pipefail
cd "$(dirname "$0")/.."
headers='unistd|fcntl|dirent|poll|netdb|signal|spawn|pwd|grp|termios|dlfcn|sched|syslog|utime|'
headers+='glob|fnmatch|wordexp|ifaddrs|pthread|semaphore|mqueue|langinfo|iconv|libgen|ftw|'
headers+='mntent|utmp|aio|err|error|link|paths|shadow|execinfo|malloc|sys/[a-z0-9_/]+|'
headers+='arpa/[a-z0-9_]+|netinet/[a-z0-9_]+|net/[a-z0-9_]+|linux/[a-z0-9_/]+'
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*<(${headers})\\.h>"
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h' ':!:platform/' ':!:tests/' ':!:bench/' \
    ':!:screenshots/')
status=0
found=$(grep -nE "$pattern" "${files[@]}") || status=$?
if [ "$status" -eq 1 ]; then
    exit 0
fi
if [ "$status" -eq 0 ]; then
    echo "System headers outside platform/ (move the calls behind a platform/ function):" >&2
    echo "$found" >&2
fi
exit 1
