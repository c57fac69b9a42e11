#!/usr/bin/env bash
# Brings translations/maplore_fr.ts and translations/maplore_en.ts (only the English plural
# forms) up to date with the texts of the code, read from the folders listed in
# translations/sources.txt; texts no longer in the code leave the files.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
mapfile -t folders < <(grep -v -e '^#' -e '^[[:space:]]*$' translations/sources.txt)
"$lupdate" -I . -no-obsolete -locations none "${folders[@]}" -ts translations/maplore_fr.ts
"$lupdate" -I . -pluralonly -no-obsolete -locations none "${folders[@]}" \
    -ts translations/maplore_en.ts
