#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages, only what is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libqt6sql6-sqlite qt6-image-formats-plugins libgl-dev
    libgif-dev
    qt6-l10n-tools qt6-translations-l10n
    libgtest-dev libbenchmark-dev libxcb1-dev
    xvfb xauth xdotool openbox fonts-liberation sqlite3 procps
    dbus-daemon dbus-bin at-spi2-core
    dpkg-dev file desktop-file-utils appstream
    libqt6sql6-psql libpq-dev postgresql openssl
    poppler-utils python3
)

# The maker of Canada's waters (tools/mapdata/make_waters.py), not needed to build:
# scripts/setup.sh --mapdata
if [ "${1:-}" = "--mapdata" ]; then
    packages+=(gmt python3-shapely python3-skimage python3-pil)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=()
    else
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
