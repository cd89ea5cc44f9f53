#!/usr/bin/env bash
# Builds the Debian package in BUILD_DIR, installs it (into the system with
# PT_PACKAGE_INSTALL=system, as CI does; else unpacked into a temporary root), starts the installed
# game headless, checks its screenshot, and validates its desktop entry and AppStream file.
# Usage: scripts/package_test.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
fail() { echo "package_test: $*" >&2; exit 1; }
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

cd "$build"
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; fail "cpack failed"; }
version=$(./physics-trio --version | cut -d' ' -f2)
deb="$build/physics-trio_${version}_amd64.deb"
[ -f "$deb" ] || fail "$deb was not made"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package_test: $(basename "$deb") depends on: $depends"
for lib in libsdl2-2.0-0 libsdl2-image libsdl2-mixer libsdl2-ttf libbox2d libsqlite3 libpugixml; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib (shlibdeps did not run?)"
done

work=$(mktemp -d)
installed=no
cleanup() {
  rm -rf "$work"
  if [ "$installed" = yes ]; then "${sudo[@]}" apt-get remove -y -qq physics-trio >/dev/null || true; fi
}
trap cleanup EXIT
if [ "${PT_PACKAGE_INSTALL:-}" = system ]; then
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >/dev/null
  installed=yes
  root=""
else
  dpkg-deb -x "$deb" "$work/root"
  root="$work/root"
fi
game="$root/usr/bin/physics-trio"
share="$root/usr/share"
[ -x "$game" ] || fail "no $game"

"$game" --version | grep -qx "physics-trio $version" || fail "--version of the installed game"
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --frames 30 --data-dir "$work/data" \
  --screenshot "$work/menu.png" 2>"$work/menu.log" || { cat "$work/menu.log"; fail "the installed game did not run"; }
if grep -E 'missing|not found' "$work/menu.log"; then fail "the installed game lacks its assets"; fi
./tests/platform/png_probe "$work/menu.png" 100 || fail "the installed game's screenshot is blank"
[ -f "$work/data/progress.db" ] || fail "no progress.db in the data folder"

# The stored solutions travel with the package.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --frames 5 --data-dir "$work/data" \
  --autoplay balance 1 2>"$work/autoplay.log" || { cat "$work/autoplay.log"; fail "--autoplay"; }
grep -q "autoplay: .* from $share/physics-trio/solutions/balance/level_01.txt" "$work/autoplay.log" ||
  { cat "$work/autoplay.log"; fail "--autoplay did not read the installed solution"; }

id=io.github.physicstrio.PhysicsTrio
for size in 16 32 48 64 128 256 512; do
  [ -f "$share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size} px icon"
done
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "AppStream file"
echo "package_test: $(basename "$deb") installs, runs headless and draws its menu"
