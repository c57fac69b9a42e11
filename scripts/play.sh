#!/usr/bin/env bash
# Sets up what is missing, builds the program folder and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target maplore maplore_assets
exec build/maplore/maplore "$@"
