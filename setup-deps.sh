#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          # keeps compiled objects, so a rebuild compiles only what changed (build.sh uses it)
          ccache
          libgtest-dev libgmock-dev libssl-dev libcurl4-openssl-dev locales
          # the test run checks every C++ file's formatting
          clang-format
          fonts-noto-cjk qt6-translations-l10n
          # the desktop's opener for folders, log files, help and web pages
          xdg-utils
          # real peers and the screenshots (tests start them on 127.0.0.1 or under Xvfb)
          xvfb xauth openssl python3-aiosmtpd tinyproxy trayer dbus python3-dbus
          libglib2.0-bin
          # trying the windows by hand under Xvfb: a window manager, keys and clicks, window
          # pictures, and the accessibility tree the windows expose
          openbox xdotool x11-apps at-spi2-core python3-pyatspi
          # the standard tools the benchmarks compare with, and their peak memory
          rsync time
          # real disks for the tests: an exFAT disk through FUSE, an ext4 disk on a loop device
          exfat-fuse exfatprogs e2fsprogs)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests also run under a Japanese locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    as_root sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
