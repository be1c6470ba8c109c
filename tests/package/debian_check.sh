#!/usr/bin/env bash
# The Debian packages, end to end: build them from a scratch copy of the tree with
# dpkg-buildpackage, list their files and dependencies, run lintian on them (no error and no
# warning may remain), install them with dpkg into a scratch root whose package database is
# a copy of this machine's (so their dependencies are checked against what is installed here,
# and nothing here changes), start the installed program offscreen until its main menu has
# painted, build the toolbox's consumer from the installed files alone against the shared
# and the static library, with CMake and with pkg-config, import the Python module (the
# autopkgtests of debian/tests, run against that root), then purge the packages and check
# that they left nothing behind.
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
# The maintainer scripts run outside a chroot with DPKG_ROOT set to the scratch root; dh-python's
# byte-compiling ones do not know DPKG_ROOT, so these stand in for them there: they compile and
# clean the package's own Python files under the scratch root.
shims=$work/shims
mkdir -p "$shims"
cat >"$shims/py3compile" <<'SHIM'
#!/bin/sh
[ "$1" = -p ] || exit 0
dpkg-query --admindir="$DPKG_ROOT/var/lib/dpkg" -L "$2" | grep '\.py$' |
    sed "s|^|$DPKG_ROOT|" | xargs -r /usr/bin/python3 -m py_compile
SHIM
cat >"$shims/py3clean" <<'SHIM'
#!/bin/sh
[ "$1" = -p ] || exit 0
dpkg-query --admindir="$DPKG_ROOT/var/lib/dpkg" -L "$2" | grep '\.py$' |
    while read -r file; do rm -rf "$DPKG_ROOT$(dirname "$file")/__pycache__"; done
SHIM
chmod +x "$shims/py3compile" "$shims/py3clean"
dpkg_here() {
    PATH=$shims:$PATH dpkg --instdir="$root" --admindir="$admin" --log=/dev/null --no-triggers \
        --force-not-root --force-script-chrootless "$@"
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

# The autopkgtests of debian/tests/control, each against the scratch root (VOK16W_TEST_ROOT),
# from the tree as autopkgtest runs them: the consumer built with CMake and with pkg-config
# against both libraries, README.Debian's example, the program until its menu paints on an X
# server, the Python module counting business days.
tests=$(sed -n 's/^Tests: *//p' "$tree/debian/tests/control" | tr ', ' '\n\n' | grep -v '^$')
[ -n "$tests" ] || fail "debian/tests/control names no test"
for test in $tests; do
    if [[ " ${packages[*]} " != *" python3-vok16w "* && $test == python-* ]]; then continue; fi
    mkdir -p "$work/autopkgtest/$test"
    (cd "$tree" && VOK16W_TEST_ROOT=$root AUTOPKGTEST_TMP=$work/autopkgtest/$test CXX=$cxx \
        "debian/tests/$test") >"$work/autopkgtest/$test.log" 2>&1 ||
        { cat "$work/autopkgtest/$test.log"; fail "autopkgtest $test"; }
    echo "autopkgtest $test: $(tail -n 1 "$work/autopkgtest/$test.log")"
done

dpkg_here -P "${packages[@]}" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg could not purge the packages"; }
for package in "${packages[@]}"; do
    if dpkg_here -s "$package" >/dev/null 2>&1; then fail "$package is still recorded after the purge"; fi
done
left=$(find "$root" -path "$root/var" -prune -o -print | sed "s|^$root||" | grep -v '^$' || true)
[ -z "$left" ] || fail "the purge left: $left"
echo "purged: nothing left"
