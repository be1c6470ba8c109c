#!/usr/bin/env bash
# The shared library's symbols against the package's symbols file, at dpkg-gensymbols' level 1
# as dh_makeshlibs runs it: a symbol that disappeared fails, a new one is shown and passes.
# The version is the package's (1.50-1), so that a symbol the file has at 1.50 counts as
# released: at the file's own version dpkg-gensymbols would let it go silently.
# Usage: symbols_check.sh LIBRARY SYMBOLS_FILE CHANGELOG
set -euo pipefail
library=$1
symbols=$2
version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/vok16w-symbols.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
DPKG_GENSYMBOLS_CHECK_LEVEL=1 dpkg-gensymbols -plibvok16w1 -v"$version" -e"$library" \
    -I"$symbols" -O"$work/symbols" -c1 >"$work/diff" 2>&1 || status=$?
cat "$work/diff"
if [ "$status" -ne 0 ]; then
    echo "FAIL: symbols of $symbols are gone from $library (above): if that was meant, bump the" \
         "SONAME and write the file anew (cmake --build --preset default --target abi_baseline)" >&2
    exit 1
fi
if grep -q '^+ ' "$work/diff"; then
    echo "new symbols (above) pass; to record them, cmake --build --preset default --target abi_baseline"
fi
echo "symbols of $(basename "$library"): none of $(basename "$symbols") missing"
