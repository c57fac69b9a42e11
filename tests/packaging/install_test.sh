#!/usr/bin/env bash
# The installed program as a Debian machine holds it: installed into a temporary prefix, the
# package's maintainer scripts run on it, then played by two throwaway ordinary accounts.
#   install_test.sh <build folder> <source folder> <score helper>
# Checks: the layout; postinst writes the shared file only when none is there (an upgrade keeps
# it); an account whose program folder's file is root-owned and read-only plays into its own
# file, and so does one whose program folder is read-only though its file is writable; the two
# lists stay apart; the program folder's file is untouched; purge removes it.
# Making accounts needs root (or password-less sudo); without either the test is skipped.
set -euo pipefail
build="$1"
source="$2"
helper="$3"

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n "$0" "$@"
    fi
    echo "install test SKIPPED: it makes throwaway accounts, which needs root or" \
        "password-less sudo" >&2
    exit 77
fi

work="$(mktemp -d /tmp/maplore-install-XXXXXX)"
accounts=()
# Runs on every end, a failure or a signal (Ctrl+C, kill) included. An account's processes
# left running (a program or X server of a failed game) would keep userdel from removing it.
cleanup() {
    local account
    trap - EXIT TERM INT HUP
    for account in "${accounts[@]}"; do
        pkill -KILL -u "$account" 2>/dev/null || true
        for _ in $(seq 1 50); do
            pgrep -u "$account" >/dev/null || break
            sleep 0.1
        done
        userdel "$account" >/dev/null 2>&1 || echo "install test: could not remove $account" >&2
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
chmod 755 "$work"

fail() {
    echo "install test: $*" >&2
    exit 1
}

root="$work/root"
folder="$root/usr/lib/maplore"
shared="$folder/highscores.sqlite"
cmake --install "$build" --prefix "$root/usr" >/dev/null

# The layout.
[ "$(readlink "$root/usr/bin/maplore")" = ../lib/maplore/maplore ] || fail "no /usr/bin/maplore link"
[ -x "$folder/maplore" ] || fail "no executable in the program folder"
[ -x "$folder/maplore-server-maps" ] || fail "no maplore-server-maps in the program folder"
for f in StatesUp/star.rgn StatesUp/12.rgn StatesDown/0.gif plain/0.gif right/12b.gif wrong/5.gif \
    StatesDown/0@2x.gif plain/0@2x.gif StatesCover/12@2x.png; do
    [ -s "$folder/$f" ] || fail "no $f in the program folder"
done
id=org.example.maplore
for f in applications/$id.desktop applications/$id.class.desktop metainfo/$id.metainfo.xml \
    maplore/leaderboard.sql maplore/class_progress.sql doc/maplore/copyright \
    doc/maplore/changelog.gz man/man6/maplore.6.gz maplore/highscores-empty.sqlite; do
    [ -s "$root/usr/share/$f" ] || fail "no /usr/share/$f"
done
for size in 16 24 32 48 64 128 256; do
    [ -s "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no $size px icon"
    [ -s "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.class.png" ] ||
        fail "no $size px class view icon"
done
[ ! -e "$shared" ] || fail "the install wrote a live high-score file"

# postinst writes the shared file, empty, root-owned and read-only to users; a second run (an
# upgrade) keeps whatever is in it.
DPKG_ROOT="$root" sh "$source/packaging/postinst" configure
cmp -s "$shared" "$root/usr/share/maplore/highscores-empty.sqlite" || fail "postinst wrote no empty file"
[ "$(stat -c '%U %a' "$shared")" = "root 644" ] || fail "shared file is $(stat -c '%U %a' "$shared")"
# What the accounts run lies in the work folder, which they can read: the checkout may lie in a
# folder only its owner can enter (root's home).
cp "$helper" "$work/helper"
cp "$source/tests/packaging/play_game.sh" "$work/play_game.sh"
cp "$source/tests/support/x_screen.sh" "$work/x_screen.sh"
chmod 755 "$work/helper" "$work/play_game.sh" "$work/x_screen.sh"
added="$("$work/helper" play "$shared")"
grep -q '^added 50' <<<"$added" || fail "the helper could not add a score: $added"
cp -p "$shared" "$work/shared-before"
DPKG_ROOT="$root" sh "$source/packaging/postinst" configure
cmp -s "$shared" "$work/shared-before" || fail "postinst on an upgrade replaced the shared file"

# One throwaway account with a home and XDG folders of its own in the work folder.
make_account() { # tag
    local account="maplore-t$$-$1"
    useradd --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin --user-group \
        "$account"
    accounts+=("$account")
    mkdir -m 700 "$work/home-$1"
    chown "$account:" "$work/home-$1"
}

as_account() { # tag command...
    local tag="$1" home="$work/home-$1"
    shift
    runuser -u "maplore-t$$-$tag" -- env -i PATH=/usr/bin:/bin HOME="$home" \
        XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 \
        ASAN_OPTIONS=detect_leaks=0 "$@"
}

own_file() { echo "$work/home-$1/.local/share/maplore/highscores.sqlite"; }

rows_of() { # tag
    as_account "$1" "$work/helper" list "$(own_file "$1")" 3 | grep '^row ' | cut -d'|' -f1
}

play_as() { # tag player
    as_account "$1" mkdir -m 700 "$work/home-$1/run"
    as_account "$1" timeout 180 "$work/x_screen.sh" "$work/play_game.sh" \
        "$root/usr/bin/maplore" "$2"
}

make_account a
make_account b

# Account a: the shared file is root's and read-only to it.
play_as a "Ann Lee"
[ "$(rows_of a)" = "row Ann Lee" ] || fail "account a's own list: $(rows_of a)"
[ "$(stat -c %U "$(own_file a)")" = "maplore-t$$-a" ] || fail "account a's file is not its own"

# Account b: the shared file is writable by all, but its folder is not.
chmod 666 "$shared"
play_as b "Bo Chen"
chmod 644 "$shared"
[ "$(rows_of b)" = "row Bo Chen" ] || fail "account b's own list: $(rows_of b)"
[ "$(rows_of a)" = "row Ann Lee" ] || fail "account a's list changed: $(rows_of a)"
cmp -s "$shared" "$work/shared-before" || fail "a game changed the shared file"
[ "$(ls -A "$folder" | grep -c highscores)" = 1 ] || fail "a game left files beside the shared one"

# Purge removes the shared file and the emptied program folder.
rm -rf "${folder:?}"/*
DPKG_ROOT="$root" sh "$source/packaging/postrm" purge
[ ! -e "$folder" ] || fail "purge left $(ls -A "$folder")"
echo "install test: layout, postinst, two accounts' own lists and purge all worked"
