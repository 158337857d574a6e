#!/usr/bin/env bash
# Draws every window under Xvfb with the Japanese fonts the set-up installs and writes one PNG
# per window to docs/screenshots/ (or the folder in SHOTS_DIR). Names given as arguments take
# only those pictures. Each run starts from a fresh HOME, so no user's settings show.
set -euo pipefail
cd "$(dirname "$0")/.."
./setup-deps.sh
./build.sh >/dev/null
out=${SHOTS_DIR:-$PWD/docs/screenshots}
mkdir -p "$out"
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
export HOME=$sandbox/home XDG_CONFIG_HOME=$sandbox/config XDG_DATA_HOME=$sandbox/data
export XDG_RUNTIME_DIR=$sandbox/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LANG=${SHOTS_LANG:-ja_JP.UTF-8} LC_ALL=${SHOTS_LANG:-ja_JP.UTF-8}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 ${SHOTS_SCREEN:-1280x1024x24}" build/hx_screenshots "$out" "$@"
