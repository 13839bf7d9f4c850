#!/usr/bin/env bash
# The hlr launcher on a built tree: renders the bundled example, answers info, and fails clearly.
set -euo pipefail
hlr=$1
work=$2
root=$(dirname "$hlr")
rm -rf "$work" && mkdir -p "$work"

"$hlr" render "$root/examples/bracket.obj" -o "$work/drawing.svg" 2>"$work/err"
grep -q '^<svg ' "$work/drawing.svg"
grep -q 'hlr: flatproj: status 0' "$work/err"

"$hlr" info >"$work/info"
grep -q '^vendor:' "$work/info"

status=0
"$hlr" render "$work/none.obj" -o "$work/x.svg" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q 'no such file' "$work/err"
echo "launcher ok"
