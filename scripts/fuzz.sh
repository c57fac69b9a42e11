#!/usr/bin/env bash
# Fuzzes the readers of the files a user can hand-edit or copy between machines, with libFuzzer
# (clang, AddressSanitizer and UBSan):
#   outline   the outline files (.rgn)
#   settings  the settings file (INI): reading any bytes, and writing values back
#   progress  the progress file (progress.sqlite), whole and cut short
#   scores    the high-score file (highscores.sqlite), whole and cut short
#
#   scripts/fuzz.sh [seconds] [target ...]   default 600 seconds each, every target in turn
#
# New inputs go to build-fuzz/corpus/<target>, findings to build-fuzz/<target>/ (crash-*,
# timeout-*, oom-*). Runs one worker at the lowest priority; the seeds are in tests/*/fuzz_corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(outline settings progress scores)

packages=(clang libclang-rt-14-dev qt6-base-dev libqt6sql6-sqlite libpq-dev pkg-config)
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

# Each target: its fuzzer, the program's sources it reads with, its Qt modules, its seeds.
sources() {
    case "$1" in
    outline) echo tests/gfx/region_data_fuzzer.cpp gfx/region_data.cpp gfx/region_bands.cpp ;;
    settings) echo tests/platform/ini_file_fuzzer.cpp platform/ini_file.cpp ;;
    progress) echo tests/progress/progress_file_fuzzer.cpp progress/progress_store.cpp \
        progress/progress_rules.cpp game/practice_rules.cpp game/answer_replay.cpp \
        platform/user_data.cpp platform/error.cpp \
        progress/progress_server.cpp scores/server_link.cpp scores/server_worker.cpp \
        scores/server_score_store.cpp scores/leaderboard_config.cpp platform/settings_store.cpp \
        platform/ini_file.cpp scores/score_file.cpp scores/score_file_place.cpp \
        platform/program_folder.cpp scores/file_score_store.cpp ;;
    scores) echo tests/scores/score_file_fuzzer.cpp scores/file_score_store.cpp \
        scores/score_file.cpp scores/score_file_place.cpp platform/error.cpp \
        platform/program_folder.cpp platform/user_data.cpp ;;
    *) echo "unknown target $1 (outline, settings, progress or scores)" >&2; exit 2 ;;
    esac
}
modules() {
    case "$1" in
    outline) echo Qt6Gui ;;
    settings) echo Qt6Core ;;
    progress) echo Qt6Gui Qt6Sql libpq ;; # the class server's code the progress file calls
    scores) echo Qt6Sql ;;
    esac
}
seeds() {
    case "$1" in
    outline) echo tests/gfx/fuzz_corpus ;;
    settings) echo tests/platform/fuzz_corpus ;;
    progress) echo tests/progress/fuzz_corpus tests/scores/fuzz_corpus ;;
    scores) echo tests/scores/fuzz_corpus tests/progress/fuzz_corpus ;;
    esac
}

status=0
for target in "${targets[@]}"; do
    src=$(sources "$target")
    mkdir -p "build-fuzz/$target" "build-fuzz/corpus/$target"
    # shellcheck disable=SC2046,SC2086
    clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
        -fno-sanitize-recover=undefined -I. $(pkg-config --cflags $(modules "$target")) \
        $src $(pkg-config --libs $(modules "$target")) -o "build-fuzz/$target/fuzzer"
    seed_dirs=()
    for d in $(seeds "$target"); do seed_dirs+=("$PWD/$d"); done
    # The SQLite files of one input live in a folder of their own, in memory where there is one.
    tmp="${TMPDIR:-/tmp}"
    [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
    # A unit may wait long for the processor on a busy machine: the timeout is generous.
    (cd "build-fuzz/$target" && TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen nice -n 19 ./fuzzer \
        -max_total_time="$seconds" -jobs=1 -workers=1 -rss_limit_mb=2048 -timeout=60 \
        -print_final_stats=1 ../corpus/"$target" "${seed_dirs[@]}") || {
        echo "fuzz.sh: $target found something; see build-fuzz/$target/" >&2
        status=1
    }
done
exit $status
