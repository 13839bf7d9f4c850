#!/usr/bin/env bash
# Writes the .lines drawing of every model in ../shared/models or HLR_MODELS (default view; two
# of them also with --check-penetrations, and two pairs drawn together) and of the benchmark
# ladder up to about 330k triangles (occludix also at --smoothing-angle 0) into OUT, then
# compares each with the same file in BASELINE, if given, row for row. A file the baseline does
# not have is not compared. A model that is missing is named on stderr and skipped, and so is its
# file in the comparison; the rest is drawn and compared all the same.
# HLR_BUILD_DIR selects the build, so a baseline can come from an older tree.
#
#     bench/drawing_snapshots.sh OUT [BASELINE] [--plugin NAME]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
baseline=${2:-}
plugin=occludix
[ "${3:-}" = --plugin ] && plugin=$4
models=${HLR_MODELS:-$root/../shared/models} # the shared test meshes
mkdir -p "$out"

draw() { # name, then the render arguments
    local name=$1 arg
    shift
    for arg; do
        if [[ $arg == *.obj && ! -f $arg ]]; then
            echo "drawing_snapshots.sh: $name skipped: there is no model $arg" >&2
            return
        fi
    done
    "$root"/hlr render "$@" --plugin "$plugin" -q -o "$out/$name.lines"
}

shopt -s nullglob
shared=("$models"/*.obj)
shopt -u nullglob
[ ${#shared[@]} -gt 0 ] ||
    echo "drawing_snapshots.sh: no models in $models (HLR_MODELS names the folder of the shared" \
        "test meshes): only the scenes of this tree are drawn" >&2
for m in "${shared[@]}"; do
    draw "$(basename "$m" .obj)" "$m"
done
draw cow-pen "$models"/cow.obj --check-penetrations
draw beetle-pen "$models"/beetle.obj --check-penetrations
draw cowspot-pen "$models"/cow.obj "$models"/spot.obj --check-penetrations
draw teasuz "$models"/teapot.obj "$models"/suzanne.obj
draw teasuz-pen "$models"/teapot.obj "$models"/suzanne.obj --check-penetrations

# The scenes come from this tree's generator whichever build draws them.
cmake --build "$root/build" -j2 --target ladder_export >/dev/null
"$root"/build/bin/ladder_export "$out/ladder" 330000 >/dev/null
for s in icosphere-5120 icosphere-20480 boxes-3888 boxes-16428 mixed-5168 mixed-20528 \
    icosphere-81920 icosphere-327680 boxes-63948 boxes-259308 mixed-81968 mixed-327728; do
    draw "$s" "$out/ladder/$s.obj"
done
for s in mixed-5168 mixed-20528 mixed-81968; do
    draw "$s-pen" "$out/ladder/$s.obj" --check-penetrations
done
if [ "$plugin" = occludix ]; then
    draw stanford-bunny-angle0 "$models"/stanford-bunny.obj --smoothing-angle 0
    for s in icosphere-20480 icosphere-81920 mixed-20528 mixed-81968; do
        draw "$s-angle0" "$out/ladder/$s.obj" --smoothing-angle 0
    done
fi
rm -rf "$out/ladder"

[ -n "$baseline" ] || exit 0
status=0
for f in "$baseline"/*.lines; do
    name=$(basename "$f")
    if [ ! -f "$out/$name" ]; then
        echo "skipped   $name (its model is missing here)"
    elif cmp -s "$f" "$out/$name"; then
        echo "same      $name"
    else
        echo "DIFFERENT $name"
        status=1
    fi
done
exit $status
