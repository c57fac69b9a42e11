#!/usr/bin/env bash
# Plays one whole game of Pick Names on the X screen of DISPLAY as a player would: the menu's
# button, thirteen clicks on a name button, Ok on the score summary, a name typed into the
# name dialog with Return. The score is stored once the dialog closes; then the program is
# ended.   play_game.sh <program> <player name>
set -euo pipefail
program="$1"
player="$2"

log="$(mktemp)"
"$program" >"$log" 2>&1 &
pid=$!

fail() {
    echo "play: $*" >&2
    kill "$pid" 2>/dev/null || true
    cat "$log" >&2
    rm -f "$log"
    exit 1
}

window_named() {
    local caption="$1" id
    for _ in $(seq 1 300); do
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
    sleep 0.1
    xdotool click 1
}

menu="$(window_named 'Maplore:   Press F1 for help')"
sleep 0.5
click_at "$menu" 490 145 # Pick Names

board="$(window_named 'Maplore:    Press F1 for help')"
sleep 0.5
for _ in $(seq 1 13); do
    click_at "$board" 80 485 # the first name button, one answer per click
    sleep 0.15
done

summary="$(window_named 'Your Score')"
sleep 0.5
click_at "$summary" 176 207 # Ok

dialog="$(window_named 'Good score!')"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 "$player"
xdotool key --clearmodifiers Return

window_named 'High Scores' >/dev/null
sleep 0.5
kill "$pid"
wait "$pid" 2>/dev/null || true
rm -f "$log"
echo "play: $player finished a game of Pick Names"
