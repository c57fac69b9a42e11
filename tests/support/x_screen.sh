#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own (Xvfb, 1280x1024, 24 bits), with DISPLAY and
# XAUTHORITY set for it, and with a window manager (openbox) when asked. The screen and the
# window manager are stopped when the command ends, whatever the end: a failure, a signal.
#
# The server picks a free display number itself and says which (-displayfd), so screens started
# at the same moment never race for one number, as they do when it is looked up beforehand.
#
#   x_screen.sh [--window-manager] <command> [arguments...]
set -euo pipefail

window_manager=0
if [ "${1:-}" = --window-manager ]; then
    window_manager=1
    shift
fi

state="$(mktemp -d)"
xvfb=""
wm=""
child=""
# shellcheck disable=SC2317 # called by the traps
stop() {
    local status=$?
    trap - EXIT TERM INT HUP
    local p
    for p in $child $wm $xvfb; do
        kill "$p" 2>/dev/null || true
    done
    # Xvfb removes its lock file and socket on its way out.
    [ -z "$xvfb" ] || wait "$xvfb" 2>/dev/null || true
    rm -rf "$state"
    exit "$status"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

fail() {
    echo "x_screen: $*" >&2
    [ -f "$state/xvfb.log" ] && cat "$state/xvfb.log" >&2
    exit 1
}

# The server reads every cookie of its file whatever display the entry names; the client's file
# gets the same cookie for the number the server chose.
cookie="$(mcookie)"
touch "$state/server-auth" "$state/auth"
xauth -q -f "$state/server-auth" add :0 . "$cookie"
mkfifo "$state/display"
# -noreset: without it the server resets whenever its last client leaves (a test's xdotool
# looking for a window, say), refusing for that moment the program that connects next.
Xvfb -displayfd 3 -noreset -auth "$state/server-auth" -nolisten tcp -screen 0 1280x1024x24 \
    3>"$state/display" >"$state/xvfb.log" 2>&1 &
xvfb=$!
number=""
read -r -t 60 number <"$state/display" || true
[ -n "$number" ] || fail "Xvfb did not start"
export DISPLAY=":$number" XAUTHORITY="$state/auth"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"

if [ "$window_manager" = 1 ]; then
    openbox --sm-disable --startup "touch $state/wm-ready" >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 1 100); do
        [ -e "$state/wm-ready" ] && break
        sleep 0.1
    done
    [ -e "$state/wm-ready" ] || fail "openbox did not start on $DISPLAY"
fi

# In the background, so that a signal to this script is handled at once.
"$@" &
child=$!
status=0
wait "$child" || status=$?
child=""
exit "$status"
