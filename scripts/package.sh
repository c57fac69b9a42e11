#!/usr/bin/env bash
# Sets up what is missing, builds in Release and writes the Debian package
# build-package/maplore_<version>_amd64.deb (CPack's DEB generator).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-package
cd build-package
rm -f maplore_*.deb
cpack -G DEB
ls -l maplore_*.deb
