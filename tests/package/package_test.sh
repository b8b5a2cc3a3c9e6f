#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks what it holds, unpacks it into an
# empty folder outside the source and build trees, and plays one level with the unpacked
# driver, which must read its resources from the unpacked tree.
# Usage: package_test.sh BUILD_DIR PLAY_TEST_PROGRAM [CPACK]
set -euo pipefail
build=$(cd "$1" && pwd)
play=$2
cpack=${3:-cpack}
work=$(mktemp -d "${TMPDIR:-/tmp}/atlastap-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -I "$deb"
fail() { echo "package test: $*" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = atlastap ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
field Depends | grep -q 'libfreetype6' || fail "dependencies not computed: $(field Depends)"
# Opened while the game runs, so only a hand-written list names them.
for p in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcurl4; do
  field Depends | grep -qE "(^|, )$p( |,|$)" || fail "$p not a dependency: $(field Depends)"
done

root="$work/root"
mkdir "$root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
for f in bin/atlastap bin/atlastap-drive share/atlastap/assets/json/map3d.json \
         share/icons/hicolor/scalable/apps/com.atlastap.AtlasTap.svg \
         share/icons/hicolor/16x16/apps/com.atlastap.AtlasTap.png \
         share/icons/hicolor/256x256/apps/com.atlastap.AtlasTap.png; do
  [ -e "$usr/$f" ] || fail "missing $f"
done
desktop-file-validate "$usr"/share/applications/*.desktop
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml
grep -q '^Name\[ru\]=' "$usr"/share/applications/*.desktop || fail "launcher name not translated"
grep -q '<summary xml:lang="de">' "$usr"/share/metainfo/*.metainfo.xml ||
  fail "summary not translated"

# Started from an empty folder, the unpacked game reads the unpacked resources.
mkdir "$work/empty" "$work/data"
cd "$work/empty"
log=$(printf 'frames 2\nquit\n' | "$usr/bin/atlastap-drive" --headless --data-dir "$work/data" - 2>&1)
echo "$log" | grep -qF "reading resources from $usr/share/atlastap/assets" ||
  fail "resources not read from the unpacked tree: $log"
"$play" "$usr/bin/atlastap-drive" "$work/data"
