#!/bin/sh
# Line and branch coverage of the runtime's core, the toolbox and the GUI runtime from one
# run of the test suite in the coverage preset:
#   cmake --preset coverage && cmake --build --preset coverage && ctest --preset coverage
#   tools/coverage.sh [build-coverage] [--files]
# Prints one line per folder (--files: every file) and leaves the merged counts in
# <build>/coverage.profdata for llvm-cov-14 show. Needs llvm-14 (llvm-profdata, llvm-cov).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-coverage}
detail=${2:-}
profdata=$build/coverage.profdata

set -- "$build"/profiles/*.profraw
[ -e "$1" ] || { echo "no counts in $build/profiles: run ctest --preset coverage first" >&2; exit 1; }
llvm-profdata-14 merge -sparse -o "$profdata" "$@"

# Every instrumented program of the build: tests and the program itself.
objects=
for f in $(find "$build" -type f -perm -u+x ! -name '*.so*' ! -path '*/CMakeFiles/*'); do
    if llvm-readelf-14 -S "$f" 2>/dev/null | grep -q __llvm_covmap; then
        if [ -z "$objects" ]; then objects=$f; else objects="$objects -object $f"; fi
    fi
done
[ -n "$objects" ] || { echo "no instrumented programs in $build" >&2; exit 1; }

report() {  # folder: its totals, or every file with --files
    # shellcheck disable=SC2086
    llvm-cov-14 report -instr-profile "$profdata" $objects "$top/$1" >"$build/coverage-$2.txt"
    if [ "$detail" = --files ]; then cat "$build/coverage-$2.txt"; return; fi
    # TOTAL: regions, missed, cover, functions, missed, executed, lines, missed, cover,
    # branches, missed, cover.
    awk -v name="$1" '/^TOTAL/ {
        printf "%-14s lines %6s of %6d  (%s)   branches %6s of %6d  (%s)\n", name,
            $8 - $9, $8, $10, $11 - $12, $11, $13 }' "$build/coverage-$2.txt"
}

echo "coverage from one run of the test suite (clang source-based):"
report runtime/core core
report vok16w vok16w
report runtime/gui gui
