#!/usr/bin/env bash
# Every installed header, included alone: in C++20 it compiles without a warning; in C++17 its
# first error is the toolbox's own message that C++20 is needed, not a cascade from inside it.
# A new header that does not include its export.h first fails here.
# Usage: headers_check.sh BUILD_DIR C++_COMPILER
set -euo pipefail
build=$1
cxx=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vok16w-headers.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --component vok16w_headers --prefix "$work" >/dev/null
failed=0
count=0
while IFS= read -r header; do
    count=$((count + 1))
    echo "#include <$header>" >"$work/use.cpp"
    if ! "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$work/include" \
            "$work/use.cpp" 2>"$work/err20"; then
        echo "FAIL: $header does not compile alone in C++20:"; head -n 5 "$work/err20"; failed=1
    fi
    if "$cxx" -std=c++17 -fsyntax-only -I"$work/include" "$work/use.cpp" 2>"$work/err17"; then
        echo "FAIL: $header compiles in C++17, without the check"; failed=1
    elif ! grep -m1 'error:' "$work/err17" | grep -q "headers need C++20"; then
        echo "FAIL: in C++17 $header's first error is not the C++20 check (include its export.h first):"
        grep -m1 'error:' "$work/err17"; failed=1
    fi
done < <(cd "$work/include" && find . -name '*.h' | sed 's|^\./||' | sort)
[ "$count" -gt 0 ] || { echo "FAIL: no header installed" >&2; exit 1; }
[ "$failed" -eq 0 ] || exit 1
echo "$count installed headers: each compiles alone in C++20 and stops at the check in C++17"
