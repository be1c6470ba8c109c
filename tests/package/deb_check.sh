#!/usr/bin/env bash
# The Debian package, end to end: build it with cpack, install it with dpkg into a scratch
# root whose package database is a copy of this machine's (so its dependencies are checked
# against what is installed here, and nothing here changes), start the installed program
# offscreen until its main menu has painted, build the toolbox's consumer against the
# installed files, then purge the package and check that it left nothing behind.
# Usage: deb_check.sh BUILD_DIR CONSUMER_SOURCE_DIR [C++ compiler]
set -euo pipefail
build=$1
consumer_source=$2
cxx=${3:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/vedivir-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(echo "$work"/out/vedivir_*.deb)
[ -f "$deb" ] || fail "no package was built"
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-dejavu-core; do
    [[ ",$depends" == *", $dep"* || ",$depends" == *",$dep"* ]] || fail "Depends lacks $dep"
done

root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
cp /var/lib/dpkg/status "$admin/status"
cp /var/lib/dpkg/info/*.list "$admin/info/"
[ -f /var/lib/dpkg/diversions ] && cp /var/lib/dpkg/diversions "$admin/"
touch "$admin/available"
dpkg_here() {
    dpkg --instdir="$root" --admindir="$admin" --log=/dev/null --no-triggers --force-not-root "$@"
}

dpkg_here -i "$deb" || fail "dpkg could not install the package"
dpkg_here -s vedivir | grep -q '^Status: install ok installed' || fail "not recorded as installed"
for file in usr/bin/vedivir usr/share/applications/example.holven.vedivir.desktop \
    usr/share/icons/hicolor/48x48/apps/example.holven.vedivir.png \
    usr/share/metainfo/example.holven.vedivir.metainfo.xml \
    usr/include/vok16w/vok16w.h usr/lib/cmake/vok16w/vok16wConfig.cmake; do
    [ -e "$root/$file" ] || fail "$file is not installed"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/example.holven.vedivir.desktop" ||
        fail "the launcher does not validate"
fi

program=$root/usr/bin/vedivir
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) ||
    fail "--version failed"
[ "$version" = "vedivir $(dpkg-deb -f "$deb" Version | cut -d- -f1)" ] || fail "--version says $version"
echo "$version"
mkdir -p "$work/config"
painted=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    XDG_CONFIG_HOME="$work/config" VEDIVIR_EXIT_AFTER_FIRST_PAINT=1 timeout 60 "$program" 2>/dev/null) ||
    fail "the installed program did not start"
[[ "$painted" =~ ^first-paint\ [0-9]+\ VOK\ Tools\ For\ Windows\ Demo$ ]] ||
    fail "the main menu did not paint: $painted"
echo "started: the main menu painted"

configure=(-S "$consumer_source" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_BUILD_TYPE=Release)
[ -n "$cxx" ] && configure+=(-DCMAKE_CXX_COMPILER="$cxx")
{ cmake "${configure[@]}" && cmake --build "$work/consumer"; } >"$work/consumer.log" 2>&1 ||
    { cat "$work/consumer.log"; fail "the consumer does not build against the package"; }
"$work/consumer/vok16w_consumer" >/dev/null || fail "the consumer failed"
"$work/consumer/vok16w_example" || fail "the example failed"
echo "the consumer and the example build and run against the package"

dpkg_here -P vedivir || fail "dpkg could not purge the package"
dpkg_here -s vedivir >/dev/null 2>&1 && fail "still recorded after the purge"
left=$(find "$root" -path "$root/var" -prune -o -print | sed "s|^$root||" | grep -v '^$' || true)
[ -z "$left" ] || fail "the purge left: $left"
echo "purged: nothing left"
