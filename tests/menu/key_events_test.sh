#!/usr/bin/env bash
# Keys addressed to a window, as assistive and remote-control tools send them, through the real
# program on a virtual X screen with a window manager (openbox).
#
# `xdotool key --window W K` presses K through the keyboard while W has the focus, but when W
# has lost the focus by the time K comes up, it sends the release to W as an event: the X server
# never sees K come up, holds it down and repeats it into whatever window takes the focus next.
# Here the key goes down, the window closes on it, and the key comes up sent to the closed window:
# that order made certain with keydown, a wait and keyup, which is what `key` does in one go.
#
#  1. Escape on the board, Ok on the summary, Pick Provinces again: the board must stay open
#     (the held Escape used to end that game before it started, "Game Aborted").
#  2. A name typed into the name dialog and Return: the next game's score summary must stay
#     open until its Ok is clicked (the held Return used to close it unseen).
#
#   key_events_test.sh <program> <make_scores_db>
set -euo pipefail

program="$1"

if [ "${KEYS_INSIDE_X:-}" != 1 ]; then
    make_scores_db="$2"
    support="$(dirname "$0")/../support"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    # A program folder of our own with a high-score file of its own, made here: the test leaves
    # the build's file alone and needs nothing another test may be writing or may not have made.
    "$support/copy_program.sh" "$(dirname "$program")" "$work/maplore"
    rm -f "$work/maplore/highscores.sqlite"
    ASAN_OPTIONS=detect_leaks=0 "$make_scores_db" "$work/maplore" >/dev/null
    [ -s "$work/maplore/highscores.sqlite" ] || { echo "key events test: no high-score file made" >&2; exit 1; }
    export KEYS_INSIDE_X=1 KEYS_WORK="$work"
    # Settings and the per-user data (progress) of its own: nothing of the account running it.
    export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb
    status=0
    "$support/x_screen.sh" --window-manager "$0" "$work/maplore/$(basename "$program")" ||
        status=$?
    exit "$status"
fi

log="$KEYS_WORK/program.log"
pid=""

fail() {
    echo "key events test: $*" >&2
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -f "$log" ] && cat "$log" >&2
    exit 1
}

"$program" >"$log" 2>&1 &
pid=$!

# The id of a shown window whose caption is exactly $1, waited for at most $2 seconds. Each look
# is a bounded `search --sync`, looked again when xdotool fails on a window closing under it.
find_window() {
    local deadline=$((SECONDS + $2)) id
    while [ "$SECONDS" -lt "$deadline" ]; do
        id="$(timeout 1 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null |
            head -n1)" || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

window_named() {
    find_window "$1" 60 || fail "no window \"$1\""
}

# Waits (at most thirty seconds) until no shown window has the given caption.
wait_gone() {
    for _ in $(seq 1 300); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window \"$1\" did not close"
}

# The window's own focus, as a player's click would give it; keys then go through the keyboard.
focus() {
    timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null ||
        timeout 5 xdotool windowfocus --sync "$1" || fail "the window $1 took no focus"
}

# A click on the close box at the right of the title bar that openbox draws above the window.
close_box() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" -- $((WIDTH - 9)) -10 click 1
}

click_at() { # window x y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Fails when a window with the given caption shows up within two to three seconds: the sign of a
# held key acting on the window just opened (its repeats come every few hundredths of a second).
expect_no_window() {
    if find_window "$1" 3 >/dev/null; then
        fail "$2"
    fi
}

# A key pressed in the window while it has the focus, released by an event sent to the window
# once the key's action has closed it.
key_closing_window() { # window caption key
    focus "$1"
    xdotool keydown --window "$1" "$3"
    wait_gone "$2"
    xdotool keyup --window "$1" "$3" 2>/dev/null || true
}

menu_caption='Maplore:   Press F1 for help'
board_caption='Maplore:    Press F1 for help'

menu="$(window_named "$menu_caption")"

# 1. Escape on the board.
click_at "$menu" 120 145 # Pick Provinces
board="$(window_named "$board_caption")"
key_closing_window "$board" "$board_caption" Escape
summary="$(window_named 'Your Score')"
click_at "$summary" 176 207 # Ok
wait_gone 'Your Score'
click_at "$menu" 120 145 # Pick Provinces
board="$(window_named "$board_caption")"
expect_no_window 'Your Score' "a held Escape ended the next game as its board opened"
# Escape comes up for good; pressed again, it ends this game.
xdotool keyup Escape
key_closing_window "$board" "$board_caption" Escape
summary="$(window_named 'Your Score')"
click_at "$summary" 176 207 # Ok
wait_gone 'Your Score'
xdotool keyup Escape

# 2. Return in the name dialog, after a game of Pick Names played to its end (13 answers on the
# first name button); the high-score file is empty, so any result enters its list.
play_pick_names() {
    click_at "$menu" 490 145 # Pick Names
    board="$(window_named "$board_caption")"
    xdotool mousemove --window "$board" 60 484 click --repeat 13 --delay 80 1
    summary="$(window_named 'Your Score')"
}

play_pick_names
click_at "$summary" 176 207 # Ok
dialog="$(window_named 'Good score!')"
focus "$dialog"
xdotool type --window "$dialog" Tester
key_closing_window "$dialog" 'Good score!' Return
scores="$(window_named 'High Scores')"
close_box "$scores" # a key pressed now would end the held key's repeats
wait_gone 'High Scores'

play_pick_names
expect_no_window 'High Scores' "a held Return closed the next score summary unseen"
click_at "$summary" 176 207 # Ok
window_named 'Good score!' >/dev/null # this result enters the list too

kill "$pid" 2>/dev/null || true
echo "key events test: keys sent to windows acted only on the windows they went down in"
