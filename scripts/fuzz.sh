#!/usr/bin/env bash
# Fuzzes the outline file reader with libFuzzer (clang, AddressSanitizer and UBSan).
#   scripts/fuzz.sh [seconds]      default 600; new inputs go to build-fuzz/corpus,
#                                  findings to build-fuzz/ (crash-*, timeout-*, oom-*)
# Runs one worker at low priority; the seeds are tests/gfx/fuzz_corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"

packages=(clang libclang-rt-14-dev qt6-base-dev pkg-config)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p build-fuzz/corpus
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I. $(pkg-config --cflags Qt6Gui) \
    tests/gfx/region_data_fuzzer.cpp gfx/region_data.cpp gfx/region_bands.cpp \
    $(pkg-config --libs Qt6Gui) -o build-fuzz/region_data_fuzzer

cd build-fuzz
exec nice -n 10 ./region_data_fuzzer -max_total_time="$seconds" -jobs=1 -workers=1 \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 corpus ../tests/gfx/fuzz_corpus
