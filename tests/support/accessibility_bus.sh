#!/usr/bin/env bash
# Runs a command on a virtual X screen with a session bus and the accessibility bus that screen
# readers listen on (at-spi2-core), with Qt's bridge to it switched on, as with a screen reader
# running. The accessibility layer of the program then reports its events.
#   accessibility_bus.sh <command> [arguments...]
set -euo pipefail

if [ "${A11Y_INSIDE_BUS:-}" != 1 ]; then
    export A11Y_INSIDE_BUS=1
    exec dbus-run-session -- "$(dirname "$0")/x_screen.sh" "$0" "$@" 2> >(
        grep -v 'Failed to set fd limit' >&2
    )
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'true'; then
        break
    fi
    sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$@"
