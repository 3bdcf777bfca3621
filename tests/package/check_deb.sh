#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks what it holds, unpacks
# it into a scratch root and starts the unpacked program there.
#   check_deb.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3
scratch=$build/package-check
rm -rf "$scratch"
mkdir -p "$scratch"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$scratch/out/chronalis_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"

app=de.chronalis.Chronalis
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/chronalis ./usr/lib/chronalis/chronalis ./usr/lib/chronalis/10.wav \
  ./usr/lib/chronalis/chronalis.html ./usr/lib/chronalis/chronalis.doc.html ./usr/lib/chronalis/media/ding.wav \
  ./usr/share/applications/$app.desktop ./usr/share/metainfo/$app.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/$app.svg ./usr/share/icons/hicolor/48x48/apps/$app.png \
  ./usr/share/icons/hicolor/256x256/apps/$app.png; do
  grep -q " $path\( \|$\)" <<<"$contents" || fail "$path missing from the package"
done
grep -q "usr/lib/chronalis/icons" <<<"$contents" && fail "the button pictures are compiled in, not shipped"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6svg6 libqt6printsupport6 libqt6multimedia6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app.desktop"
grep -q '^Name\[de\]=' "$root/usr/share/applications/$app.desktop" || fail "no German name"
grep -q '^Comment\[de\]=' "$root/usr/share/applications/$app.desktop" || fail "no German comment"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"

# --version and --help need no display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/chronalis" --version)" = "Chronalis $version" ] ||
  fail "--version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/chronalis" --help | grep -q -- "--smoke-test" ||
  fail "--help"

# The unpacked program comes up offscreen, finds its files beside it and quits.
home=$scratch/home
mkdir -p "$home/config" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen \
  timeout 60 "$root/usr/bin/chronalis" --smoke-test || fail "the installed program did not come up"
echo "package $deb checked"
