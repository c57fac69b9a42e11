#!/usr/bin/env bash
# Makes a program folder of a test's own from the build's: hard links where the two folders lie
# on one file system, else copies (a temporary folder on a tmpfs). The high-score file is always
# a copy of its own, since the test's games write it.
#   copy_program.sh <program folder> <new folder>
set -euo pipefail
from="$1"
to="$2"

mkdir "$to"
# The folder's contents, never the folder itself: a failed first try must not nest a copy.
if ! cp -al "$from/." "$to/" 2>/dev/null; then
    rm -rf "$to"
    mkdir "$to"
    cp -r "$from/." "$to/"
fi
rm -f "$to/highscores.sqlite" "$to/highscores.sqlite-journal"
if [ -e "$from/highscores.sqlite" ]; then
    cp "$from/highscores.sqlite" "$to/highscores.sqlite"
fi
