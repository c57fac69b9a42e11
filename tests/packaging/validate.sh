#!/usr/bin/env bash
# The menu entry and the software centre's metadata as the desktop's validators see them:
# passed, and not one warning.   validate.sh <desktop file> <metainfo file>
set -uo pipefail
status=0
out="$(desktop-file-validate "$1" 2>&1)" || status=1
[ -z "$out" ] || { echo "$out"; status=1; }
out="$(appstreamcli validate --no-net --pedantic "$2" 2>&1)" || status=1
echo "$out"
if grep -qE '^[EWI]:' <<<"$out"; then
    status=1
fi
[ "$status" -eq 0 ] && echo "validate: $(basename "$1") and $(basename "$2") are clean"
exit "$status"
