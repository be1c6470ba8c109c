#!/usr/bin/env bash
# The Debian packages, end to end: build them from a scratch copy of the tree with
# dpkg-buildpackage, list their files and dependencies, run lintian on them (no error and no
# warning may remain), install them with dpkg into a scratch root whose package database is
# a copy of this machine's (so their dependencies are checked against what is installed here,
# and nothing here changes), start the installed program offscreen until its main menu has
# painted, build the toolbox's consumer from the installed files alone against the shared
# and the static library, with CMake and with pkg-config, import the Python module, then
# purge the packages and check that they left nothing behind.
# Usage: debian_check.sh SOURCE_DIR [C++ compiler]
set -euo pipefail
source_dir=$1
cxx=${2:-c++}
consumer_source=$source_dir/tests/find_package
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

work=$(mktemp -d "${TMPDIR:-/tmp}/vedivir-debian.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The tree as it stands, without build folders, so the build starts from the sources alone.
tree=$work/vedivir-1.50
mkdir "$tree"
tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude='./obj-*' -cf - . |
    tar -C "$tree" -xf -

# Until the tree holds the Python module, the nopython build profile leaves its package out.
profiles=()
packages=(vedivir libvok16w1 libvok16w-dev python3-vok16w)
if [ ! -f "$tree/python/CMakeLists.txt" ]; then
    echo "the tree holds no Python module: building with the nopython profile, without python3-vok16w"
    profiles=(-Pnopython)
    packages=(vedivir libvok16w1 libvok16w-dev)
fi
(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=${VEDIVIR_DEB_JOBS:-4}" \
    dpkg-buildpackage -us -uc -b "${profiles[@]}") >"$work/build.log" 2>&1 ||
    { tail -n 60 "$work/build.log"; fail "dpkg-buildpackage"; }
changes=$(echo "$work"/vedivir_*.changes)
[ -f "$changes" ] || fail "no .changes file was written"

debs=()
for package in "${packages[@]}"; do
    deb=$(echo "$work/${package}_"*.deb)
    [ -f "$deb" ] || fail "$package was not built"
    debs+=("$deb")
    echo "== $(basename "$deb")"
    dpkg-deb -f "$deb" Package Version Architecture Multi-Arch Depends Recommends Suggests
    # The API reference's pages are counted, not listed.
    dpkg-deb -c "$deb" | awk '$6 ~ /\/html\/./ { pages++; next } { print "   ", $6, $7, $8 }
        END { if (pages) print "    and", pages, "files of the API reference" }'
done
for package in "${packages[@]}"; do
    [ "$package" = libvok16w-dev ] && continue
    [ -f "$(echo "$work/${package}-dbgsym_"*.deb)" ] || fail "no ${package}-dbgsym package"
done

need() {  # package, then each package its Depends must name
    local package=$1 list
    list=$(dpkg-deb -f "$(echo "$work/${package}_"*.deb)" Depends)
    shift
    for dep in "$@"; do
        [[ ", $list," == *", $dep "* || ", $list," == *", $dep,"* ]] ||
            fail "$package's Depends lacks $dep: $list"
    done
}
need vedivir fonts-dejavu-core fonts-noto-cjk fonts-urw-base35 libqt6widgets6 libqt6printsupport6 libc6
need libvok16w1 libstdc++6 libc6
need libvok16w-dev libvok16w1 libjs-jquery libhwy-dev libicu-dev
if [[ " ${packages[*]} " == *" python3-vok16w "* ]]; then
    need python3-vok16w python3-numpy python3
fi

# The library carries no debug information of its own: that is in libvok16w1-dbgsym.
dpkg-deb -x "$(echo "$work/libvok16w1_"*.deb)" "$work/lib"
library=$(echo "$work/lib/usr/lib/$multiarch/libvok16w.so.1."*)
if readelf -S "$library" | grep -q '\.debug_info'; then
    fail "libvok16w1's library holds debug information"
fi

echo "== lintian"
lintian --display-info --fail-on error,warning "$changes" | tee "$work/lintian.log" ||
    fail "lintian found errors or warnings"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian found errors or warnings"; fi
echo "lintian: no error, no warning"

root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
cp /var/lib/dpkg/status "$admin/status"
cp /var/lib/dpkg/info/*.list "$admin/info/"
[ -f /var/lib/dpkg/diversions ] && cp /var/lib/dpkg/diversions "$admin/"
touch "$admin/available"
dpkg_here() {
    dpkg --instdir="$root" --admindir="$admin" --log=/dev/null --no-triggers --force-not-root \
        --force-script-chrootless "$@"
}

dpkg_here -i "${debs[@]}" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg could not install the packages"; }
for package in "${packages[@]}"; do
    dpkg_here -s "$package" | grep -q '^Status: install ok installed' ||
        fail "$package is not recorded as installed"
done
usr=$root/usr
libdir=$usr/lib/$multiarch
for file in bin/vedivir share/applications/example.holven.vedivir.desktop \
    share/icons/hicolor/48x48/apps/example.holven.vedivir.png \
    share/metainfo/example.holven.vedivir.metainfo.xml share/man/man1/vedivir.1.gz \
    include/vok16w/vok16w.h include/vok16w/runtime/fixed_text.h "lib/$multiarch/libvok16w.so.1" \
    "lib/$multiarch/libvok16w.a" "lib/$multiarch/cmake/vok16w/vok16wConfig.cmake" \
    "lib/$multiarch/pkgconfig/vok16w.pc" "lib/$multiarch/pkgconfig/vok16w-static.pc" share/doc/libvok16w-dev/html/index.html; do
    [ -e "$usr/$file" ] || fail "/usr/$file is not installed"
done
outside=$(cd "$usr/include" && find . -mindepth 1 -maxdepth 1 ! -name vok16w)
[ -z "$outside" ] || fail "installed outside /usr/include/vok16w: $outside"

program=$usr/bin/vedivir
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) ||
    fail "--version failed"
[ "$version" = "vedivir 1.50" ] || fail "--version says $version"
echo "$version"
mkdir -p "$work/config"
painted=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    XDG_CONFIG_HOME="$work/config" VEDIVIR_EXIT_AFTER_FIRST_PAINT=1 timeout 60 "$program" 2>/dev/null) ||
    fail "the installed program did not start"
[[ "$painted" =~ ^first-paint\ [0-9]+\ VOK\ Tools\ For\ Windows\ Demo$ ]] ||
    fail "the main menu did not paint: $painted"
echo "started: the main menu painted"

# The consumer, from the installed files alone: the CMake package of the scratch root named
# exactly, and the pkg-config file of the scratch root only.
uses_shared() { ldd "$1" | grep -q "libvok16w.so.1 => $libdir/libvok16w.so.1"; }
needs_shared() { readelf -d "$1" | grep -q 'NEEDED.*libvok16w'; }
{ cmake -S "$consumer_source" -B "$work/consumer" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER="$cxx" -Dvok16w_DIR="$libdir/cmake/vok16w" \
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF && cmake --build "$work/consumer"; } \
    >"$work/consumer.log" 2>&1 ||
    { cat "$work/consumer.log"; fail "the consumer does not build against the packages with CMake"; }
(cd "$work/consumer" && ./vok16w_consumer >/dev/null && ./vok16w_consumer_static >/dev/null) ||
    fail "the CMake consumer failed"
uses_shared "$work/consumer/vok16w_consumer" ||
    fail "the CMake consumer does not use the installed libvok16w.so.1"
if needs_shared "$work/consumer/vok16w_consumer_static"; then
    fail "the static CMake consumer needs the shared library"
fi
[ "$("$work/consumer/vok16w_example")" = "Monday February 12, 1996 is day 43 of 1996" ] ||
    fail "the example failed"
echo "CMake: the consumer against libvok16w.so.1 and against libvok16w.a, and the example, build and run"

pc() { env -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR="$libdir/pkgconfig" pkg-config "$@"; }
mkdir "$work/pc"
# pkg-config's output is meant to be split into words.
# shellcheck disable=SC2046
{ "$cxx" -std=c++20 -o "$work/pc/shared" "$consumer_source/main.cpp" \
      $(pc --cflags --libs vok16w) -Wl,-rpath,"$libdir" &&
  "$cxx" -std=c++20 -o "$work/pc/static" "$consumer_source/main.cpp" \
      $(pc --cflags --libs vok16w-static); } >"$work/pc.log" 2>&1 ||
    { cat "$work/pc.log"; fail "the consumer does not build against the packages with pkg-config"; }
(cd "$work/pc" && ./shared >/dev/null && ./static >/dev/null) || fail "the pkg-config consumer failed"
uses_shared "$work/pc/shared" || fail "the pkg-config consumer does not use the installed libvok16w.so.1"
if needs_shared "$work/pc/static"; then fail "the static pkg-config consumer needs the shared library"; fi
echo "pkg-config: the consumer against libvok16w.so.1 and against libvok16w.a build and run"

if [[ " ${packages[*]} " == *" python3-vok16w "* ]]; then
    imported=$(PYTHONPATH="$usr/lib/python3/dist-packages" /usr/bin/python3 -c \
        'import vok16w; print(vok16w.__file__); print(vok16w.VOK_FmatDate(1, 71268))') ||
        fail "python3 could not import vok16w from python3-vok16w"
    [[ "$imported" == "$usr/lib/python3/dist-packages/"*$'\n'"Monday February 12, 1996" ]] ||
        fail "the Python module is not the installed one, or it gave another date: $imported"
    echo "python3: import vok16w from python3-vok16w"
fi

dpkg_here -P "${packages[@]}" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg could not purge the packages"; }
for package in "${packages[@]}"; do
    if dpkg_here -s "$package" >/dev/null 2>&1; then fail "$package is still recorded after the purge"; fi
done
left=$(find "$root" -path "$root/var" -prune -o -print | sed "s|^$root||" | grep -v '^$' || true)
[ -z "$left" ] || fail "the purge left: $left"
echo "purged: nothing left"
