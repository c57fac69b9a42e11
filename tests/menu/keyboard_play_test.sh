#!/usr/bin/env bash
# The whole program played by keys alone, through the real program on a virtual X screen with a
# window manager (openbox): keys go in as keyboard input (xdotool key, to whatever window has
# the focus), and the mouse is never used.
#
#  1. Practice, on a fresh progress file: thirteen right answers in the session's order.
#  2. Pick Provinces: thirteen answers along a route of arrow keys; each answer goes to the
#     province the arrows reached (read back from the progress file).
#  3. Find All: each asked province is learned from the progress file after a miss and then
#     answered, reached with Tab.
#  4. Pick Names: thirteen answers on the name buttons along a route of arrow keys.
#  Each timed game's score is entered in its list with a name typed; the window manager's
#  Alt+F4 closes the high-score window; the menu's Exit button ends the program.
#
#   keyboard_play_test.sh <program>
set -euo pipefail

program="$1"

if [ "${KEYS_INSIDE_X:-}" != 1 ]; then
    support="$(dirname "$0")/../support"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    "$support/copy_program.sh" "$(dirname "$program")" "$work/maplore"
    export KEYS_INSIDE_X=1 KEYS_WORK="$work"
    export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb
    status=0
    "$support/x_screen.sh" --window-manager "$0" "$work/maplore/$(basename "$program")" ||
        status=$?
    exit "$status"
fi

log="$KEYS_WORK/program.log"
progress="$XDG_DATA_HOME/maplore/progress.sqlite"
scores="$(dirname "$program")/highscores.sqlite"
pid=""

fail() {
    echo "keyboard play test: $*" >&2
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -f "$log" ] && cat "$log" >&2
    exit 1
}

"$program" >"$log" 2>&1 &
pid=$!

# Waits (at most $2 seconds) until a shown window has the caption $1 and has the focus.
wait_focused() {
    local deadline=$((SECONDS + ${2:-60})) id active
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$1\""
        id="$(timeout 1 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)" ||
            true
        active="$(xdotool getwindowfocus 2>/dev/null)" || true
        if [ -n "$id" ] && [ "$id" = "$active" ]; then
            sleep 0.3 # the window's first paint and its focus widget
            return 0
        fi
        sleep 0.1
    done
    fail "no focused window \"$1\""
}

wait_gone() {
    for _ in $(seq 1 300); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window \"$1\" did not close"
}

keys() { # key...
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep 0.12
    done
}

sql() { # database query
    sqlite3 -readonly -batch "$1" "$2"
}

answer_count() {
    [ -f "$progress" ] || {
        echo 0
        return
    }
    sql "$progress" 'SELECT count(*) FROM answers' 2>/dev/null || echo 0
}

# Presses Return and waits until the answer is in the progress file; prints "asked right".
answer() {
    local before after
    before="$(answer_count)"
    keys Return
    for _ in $(seq 1 100); do
        after="$(answer_count)"
        if [ "$after" -gt "$before" ]; then
            sql "$progress" 'SELECT asked, is_right FROM answers ORDER BY id DESC LIMIT 1' |
                tr '|' ' '
            return 0
        fi
        sleep 0.05
    done
    fail "Return gave no answer"
}

# The answers of the last game: "answered:right" in order.
last_game_answers() {
    sql "$progress" "SELECT group_concat(answered || ':' || is_right, ' ') FROM
        (SELECT answered, is_right FROM answers
         WHERE game_id = (SELECT max(id) FROM games) ORDER BY id)"
}

menu_caption='Maplore:   Press F1 for help'
board_caption='Maplore:    Press F1 for help'

# The score summary's Ok, the name dialog, the list shown, closed with the window manager's key.
enter_score() { # table name
    wait_focused 'Your Score'
    keys Return
    wait_focused 'Good score!'
    xdotool type --delay 40 "$2"
    keys Return
    wait_focused 'High Scores'
    keys alt+F4
    wait_gone 'High Scores'
    [ "$(sql "$scores" "SELECT count(*) FROM $1 WHERE Name = '$2'")" = 1 ] ||
        fail "$2's score is not in the list $1"
    wait_focused "$menu_caption"
}

wait_focused "$menu_caption"

# 1. Practice: the menu's focus starts on Pick Provinces; Right, Down reach Practice. A fresh
# file asks all thirteen in order; the board's focus starts on the first, Tab goes to the next.
keys Right Down
keys Return
wait_focused "$board_caption"
for province in $(seq 0 12); do
    read -r asked right <<<"$(answer)"
    [ "$asked" = "$province" ] && [ "$right" = 1 ] ||
        fail "Practice asked $asked and took $right for province $province"
    [ "$province" -lt 12 ] && keys Tab
done
wait_focused 'Your Practice'
keys Return
wait_focused "$menu_caption"

# 2. Pick Provinces: from Practice, Up and Left reach it. The route from Alberta: Saskatchewan,
# Manitoba, Ontario, Québec, New Brunswick, Nova Scotia, Prince Edward Island, Newfoundland,
# Nunavut, Northwest Territories, Yukon, British Columbia.
keys Up Left Return
wait_focused "$board_caption"
answer >/dev/null
for arrow in Right Right Right Right Right Right Up Up Left Left Left Down; do
    keys "$arrow"
    answer >/dev/null
done
route="$(last_game_answers | sed 's/:[01]//g')"
[ "$route" = "0 11 2 8 10 3 6 9 4 7 5 12 1" ] || fail "the arrows answered $route"
enter_score pickstates 'Keys Pick'

# 3. Find All: Right from Pick Provinces. After a miss on T the other end of the list is asked,
# and a miss on that one brings T back: so T is answered until it is right. Tab moves the focus
# one name button (one province) on.
keys Right Return
wait_focused "$board_caption"
focus=0
move_to() { # province
    while [ "$focus" != "$1" ]; do
        keys Tab
        focus=$(((focus + 1) % 13))
    done
}
found=0
presses=0
while [ "$found" -lt 13 ] && [ "$presses" -lt 60 ]; do
    read -r asked right <<<"$(answer)"
    presses=$((presses + 1))
    if [ "$right" = 1 ]; then
        found=$((found + 1))
        continue
    fi
    target="$asked"
    move_to "$target"
    while [ "$presses" -lt 60 ]; do
        read -r asked right <<<"$(answer)"
        presses=$((presses + 1))
        [ "$right" = 1 ] && break
    done
    found=$((found + 1))
done
[ "$(last_game_answers | grep -o ':1' | wc -l)" = 13 ] || fail "Find All ended without 13 found"
enter_score pickall 'Keys Find'

# 4. Pick Names: Right from Find All. The route over the name buttons (slot = province).
keys Right Return
wait_focused "$board_caption"
answer >/dev/null
for arrow in Right Right Right Down Down Left Up Left Left Left Up Right; do
    keys "$arrow"
    answer >/dev/null
done
route="$(last_game_answers | sed 's/:[01]//g')"
[ "$route" = "0 1 2 3 7 11 10 6 12 9 8 4 5" ] || fail "the arrows answered $route"
enter_score picknames 'Keys Names'

# The program left by its Exit button: from Pick Names, Down, Left, Down, Left.
keys Down Left Down Left Return
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Exit did not end the program"
wait "$pid" || fail "the program ended with the status $?"
pid=""
echo "keyboard play test: Practice and the three games played and left by keys alone"
