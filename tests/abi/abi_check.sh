#!/usr/bin/env bash
# The shared library's ABI against the committed baseline (abidw's form of the last release's
# library). Added functions and variables are compatible and pass; any other change (a
# removed symbol, a changed type or signature) fails, unless the library's SONAME changed
# with it, which tells every user to rebuild.
# A baseline is kept per architecture (vok16w/abi/TRIPLET.abi); where there is none the check
# is skipped (exit status 77, which the test takes as skipped) and says so.
# Usage: abi_check.sh BASELINE LIBRARY
set -euo pipefail
baseline=$1
library=$2
if [ ! -f "$baseline" ]; then
    echo "SKIPPED: no ABI baseline for this architecture ($baseline): the ABI is not checked"
    exit 77
fi
suppressions="$(dirname "$0")/detail.suppr"

soname_of_library=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
soname_of_baseline=$(sed -n "s/^<abi-corpus [^>]*soname='\([^']*\)'.*/\1/p" "$baseline")
[ -n "$soname_of_library" ] || { echo "FAIL: $library has no SONAME" >&2; exit 1; }
[ -n "$soname_of_baseline" ] || { echo "FAIL: $baseline names no SONAME" >&2; exit 1; }

status=0
abidiff --no-added-syms --suppressions "$suppressions" "$baseline" "$library" || status=$?
# abidiff's status is a bit set: 1 error, 2 usage error, 4 ABI change, 8 incompatible change.
if (( status & 3 )); then
    echo "FAIL: abidiff could not compare (status $status)" >&2
    exit 1
fi
if (( status & 12 )); then
    if [ "$soname_of_library" != "$soname_of_baseline" ]; then
        echo "the ABI changed with the SONAME ($soname_of_baseline -> $soname_of_library):" \
             "write the new baseline (cmake --build --preset default --target abi_baseline)"
        exit 0
    fi
    echo "FAIL: the ABI of $soname_of_library changed (above) while its SONAME stayed" >&2
    exit 1
fi
added=$(abidiff --suppressions "$suppressions" "$baseline" "$library" | grep -c "^  \[A\] " || true)
if [ "$added" -gt 0 ]; then
    echo "ABI of $soname_of_library: the baseline's, and $added functions or variables added"
else
    echo "ABI of $soname_of_library: the baseline's"
fi
