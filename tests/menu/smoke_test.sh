#!/usr/bin/env bash
# Starts the built program on a virtual X screen and plays it as a player would: the menu, a
# real click on Pick Provinces, Escape on the board, Ok on the score summary, Exit. A missing
# platform plugin, asset folder, outline file or high-score file fails here.
#   smoke_test.sh <program>
set -euo pipefail

program="$1"

if [ "${SMOKE_INSIDE_X:-}" != 1 ]; then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    export SMOKE_INSIDE_X=1
    export XDG_CONFIG_HOME="$work/config"
    export XDG_DATA_HOME="$work/data"
    export QT_QPA_PLATFORM=xcb
    status=0
    "$(dirname "$0")/../support/x_screen.sh" "$0" "$@" || status=$?
    exit "$status"
fi

log="$(mktemp)"
"$program" >"$log" 2>&1 &
pid=$!

fail() {
    echo "smoke test: $*" >&2
    kill "$pid" 2>/dev/null || true
    cat "$log" >&2
    exit 1
}

# The window whose caption is exactly the given text, once it is mapped.
window_named() {
    local caption="$1" id
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$caption\""
        id="$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window \"$caption\""
}

click_at() { # window x y
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.2
    xdotool click 1
}

menu="$(window_named 'Maplore:   Press F1 for help')"
sleep 0.5
click_at "$menu" 120 145 # Pick Provinces

board="$(window_named 'Maplore:    Press F1 for help')"
sleep 0.5
xdotool windowfocus --sync "$board" 2>/dev/null || true
xdotool key --clearmodifiers Escape

summary="$(window_named 'Your Score')"
sleep 0.5
click_at "$summary" 176 207 # Ok

sleep 0.5
if xdotool search --onlyvisible --name '^High Scores$' >/dev/null 2>&1; then
    fail "an abandoned game opened the high-score window"
fi
click_at "$menu" 123 422 # Exit

for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Exit"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
# The abandoned game is in this user's progress file, made with its folder on first need.
[ -s "$XDG_DATA_HOME/maplore/progress.sqlite" ] || fail "no progress file in $XDG_DATA_HOME/maplore"
rm -f "$log"
echo "smoke test: menu, board, score summary and Exit all worked"
