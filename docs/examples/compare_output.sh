#!/bin/sh
# Runs an example and holds what it prints to the output the examples page shows.
# Usage: compare_output.sh EXPECTED COMMAND...
set -eu
expected=$1
shift
"$@" >"${TMPDIR:-/tmp}/example.$$" || { rm -f "${TMPDIR:-/tmp}/example.$$"; exit 1; }
status=0
diff -u "$expected" "${TMPDIR:-/tmp}/example.$$" || status=$?
rm -f "${TMPDIR:-/tmp}/example.$$"
[ "$status" -eq 0 ] && echo "prints what the examples page shows"
exit "$status"
