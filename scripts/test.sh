#!/usr/bin/env bash
# Sets up what is missing, builds everything with AddressSanitizer and UBSan, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAPLORE_SANITIZE=ON \
    -DBUILD_TESTING=ON >/dev/null
cmake --build build-test
cd build-test
# Beside a throwaway PostgreSQL server for the leaderboard's tests, removed afterwards.
../tests/support/pg_server.sh ctest --output-on-failure -j2
