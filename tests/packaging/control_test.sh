#!/usr/bin/env bash
# The Debian package's control file as the package holds it: the package built from this build
# with CPack into a temporary folder, its fields read back with dpkg-deb.
#   control_test.sh <build folder>
# Checks: qt6-wayland is recommended (native windows on a Wayland desktop, Debian's GNOME, where
# the program would otherwise run through XWayland) and not required.
set -euo pipefail
build="$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "control test: $*" >&2
    exit 1
}

# The package names of a control field's list ("a (>= 1), b | c" gives a, b and c).
names() {
    tr ',|' '\n' <<<"$1" | sed -e 's/^ *//' -e 's/[ (].*//' | grep -v '^$' || true
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
}
package="$(find "$work" -maxdepth 1 -name 'maplore_*.deb' | head -n1)"
[ -n "$package" ] || fail "cpack wrote no maplore_*.deb into $work"

recommends="$(dpkg-deb --field "$package" Recommends)"
depends="$(dpkg-deb --field "$package" Depends)"
names "$recommends" | grep -qx qt6-wayland ||
    fail "Recommends does not name qt6-wayland: \"$recommends\""
if names "$depends" | grep -qx qt6-wayland; then
    fail "Depends requires qt6-wayland: \"$depends\""
fi
echo "control test: $(basename "$package") recommends qt6-wayland ($recommends)"
