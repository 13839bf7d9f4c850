#!/usr/bin/env bash
# Renders every model (default: ../shared/models/*.obj and the examples) with every plug-in to
# DIR/<plugin>/<model>.lines, so that two snapshots taken before and after a change can be
# compared row for row:
#   bench/lines_snapshot.sh /tmp/before; (change, rebuild); bench/lines_snapshot.sh /tmp/after
#   diff -r /tmp/before /tmp/after && echo "every drawing unchanged"
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: bench/lines_snapshot.sh DIR [MODEL...]}
shift
models=("$@")
[ ${#models[@]} -gt 0 ] || models=("$root"/../shared/models/*.obj "$root"/examples/*.obj)

for plugin in occludix edgewalk flatproj; do
    mkdir -p "$out/$plugin"
    for model in "${models[@]}"; do
        name=$(basename "$model" .obj)
        "$root/hlr" render "$model" --plugin "$plugin" -q -o "$out/$plugin/$name.lines"
        echo "$plugin $name: $(grep -c -v '^#' "$out/$plugin/$name.lines") lines"
    done
done
