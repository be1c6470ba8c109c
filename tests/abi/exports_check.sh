#!/usr/bin/env bash
# The shared library exports its public interface and nothing else: every symbol it defines
# for the dynamic linker names something an installed header declares.
# Usage: exports_check.sh LIBRARY HEADER...
set -euo pipefail
library=$1
shift

exported=$(nm -D --defined-only --demangle "$library" | awk '$2 != "A" { $1 = ""; $2 = ""; print }')
[ -n "$exported" ] || { echo "FAIL: $library exports nothing" >&2; exit 1; }
undeclared=()
while IFS= read -r symbol; do
    # "vok::elapsed[abi:cxx11](int, int, int, int)@@VOK16W_1" declares "elapsed".
    name=${symbol# }
    name=${name#typeinfo name for }
    name=${name#typeinfo for }
    name=${name#vtable for }
    name=${name%%@*}
    name=${name%%(*}
    name=${name%%\[abi:*}
    name=${name%%<*}
    name=${name##*::}
    name=${name##* }
    grep -qw -- "$name" "$@" || undeclared+=("$symbol")
done <<<"$exported"
if [ ${#undeclared[@]} -gt 0 ]; then
    printf 'FAIL: exported but declared in no installed header: %s\n' "${undeclared[@]}" >&2
    exit 1
fi
echo "$(wc -l <<<"$exported") symbols exported, each declared in an installed header"
