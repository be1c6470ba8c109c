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

# shellcheck disable=SC2086
llvm-cov-14 report -instr-profile "$profdata" $objects 2>"$build/coverage-warnings.txt" \
    >"$build/coverage-files.txt"
if [ "$detail" = --files ]; then cat "$build/coverage-files.txt"; exit 0; fi

# Per file: name, regions, missed, cover, functions, missed, executed, lines, missed, cover,
# branches, missed, cover. Paths are as the compiler saw them (relative under ccache).
echo "coverage from one run of the test suite (clang source-based):"
for folder in runtime/core vok16w runtime/gui; do
    awk -v folder="$folder" '
        $1 ~ ("(^|/)" folder "/") && $1 !~ /(^|\/)tests\// && $1 !~ /_autogen\// {
            lines += $8; missedLines += $9; branches += $11; missedBranches += $12 }
        END {
            printf "  %-13s lines %6d of %6d (%6.2f%%)   branches %5d of %5d (%6.2f%%)\n",
                folder, lines - missedLines, lines, 100 * (lines - missedLines) / lines,
                branches - missedBranches, branches,
                100 * (branches - missedBranches) / branches }' "$build/coverage-files.txt"
done
