#!/usr/bin/env bash
# Installs a built tree into a scratch DESTDIR, checks what landed there
# (desktop entry, AppStream metainfo, manual page, icons, the program), then
# builds the Debian package and checks its contents and dependencies.
#   dist/check-install.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
fail() { echo "check-install: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
app_id="$(sed -n 's/^ACESUP_APP_ID:STRING=//p' "$build/CMakeCache.txt")"
[ -n "$app_id" ] || fail "no ACESUP_APP_ID in the build's cache"

expected=(
  usr/games/acesup
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/man/man6/acesup.6
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
# The sound module, where the program looks for it: beside it in the
# library folder.
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
expected+=("usr/${libdir:-lib}/acesup/acesup_sound.so")
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "not installed: /$f"
done
for size in 16 22 24 32 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}px icon is not a ${size} x ${size} PNG"
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"
man_warnings="$(groff -man -Tutf8 -ww -z "$root/usr/share/man/man6/acesup.6" 2>&1)"
[ -z "$man_warnings" ] || fail "the manual page: $man_warnings"

# The installed program runs (no display needed for these).
"$root/usr/games/acesup" --version | grep -q '^Aces Up Solitaire ' || fail "the installed program does not run"

# The package, with its dependencies worked out from the binary.
(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb="$(ls "$scratch"/package/*.deb)"
info="$(dpkg-deb -I "$deb")"
contents="$(dpkg-deb -c "$deb")"
for dep in libc6 libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins; do
  grep -q "^ Depends:.*\b$dep\b" <<<"$info" || fail "the package does not depend on $dep"
done
grep -q '^ Section: games' <<<"$info" || fail "the package is not in section games"
for f in "${expected[@]}"; do
  grep -q " \./$f\$" <<<"$contents" || fail "not in the package: /$f"
done
dpkg-deb -x "$deb" "$scratch/unpacked"
"$scratch/unpacked/usr/games/acesup" --help | grep -q '^Usage: acesup' || fail "the packaged program does not run"
echo "check-install: installed, validated and packaged $(basename "$deb")"
