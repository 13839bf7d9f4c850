#!/usr/bin/env bash
# Times `./hlr render MODEL --view 30,20 -o out.svg` end to end (JVM start included) for each
# plug-in on each model: the median wall-clock time of several runs and the largest peak resident
# memory, both read from /usr/bin/time -v, and the lines delivered. Not a test; the machine is
# shared, so compare medians.
#
#     bench/render_times.sh [--runs N] [--ladder] [--plugins a,b] [--with 'OPTIONS'] [MODEL...]
#
# Without models it times every model in ../shared/models (or HLR_MODELS); --ladder adds the
# benchmark ladder's scenes, exported as OBJ files (built with the ladder_export target). A model
# that is missing is named on stderr and left out.
# --with times each command a second time with the options added (say '--hidden'), the two
# runs taking turns, and adds that median and its ratio to the plain one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
ladder=false
plugins=occludix,edgewalk,flatproj
models=()
with=
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --ladder) ladder=true; shift ;;
    --plugins) plugins=$2; shift 2 ;;
    --with) with=$2; shift 2 ;;
    *) models+=("$1"); shift ;;
    esac
done
if [ ${#models[@]} -eq 0 ] && [ $ladder = false ]; then
    shared=${HLR_MODELS:-$root/../shared/models}
    shopt -s nullglob
    models=("$shared"/*.obj)
    shopt -u nullglob
    [ ${#models[@]} -gt 0 ] || {
        echo "render_times.sh: no models in $shared (HLR_MODELS names the folder of the shared test" \
            "meshes): name models, or time the ladder with --ladder" >&2
        exit 2
    }
fi
# A model that is missing is named and left out; the others are timed.
present=()
for model in "${models[@]}"; do
    if [ -f "$model" ]; then
        present+=("$model")
    else
        echo "render_times.sh: skipped: there is no model $model" >&2
    fi
done
models=("${present[@]}")
[ ${#models[@]} -gt 0 ] || [ $ladder = true ] || { echo "render_times.sh: nothing to time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if $ladder; then
    build=${HLR_BUILD_DIR:-$root/build}
    cmake --build "$build" -j2 --target ladder_export >/dev/null
    mapfile -t exported < <("$build"/bin/ladder_export "$work/ladder" 330000)
    models+=("${exported[@]}")
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs one timed command with the given extra options; prints its seconds, or fails.
timed() {
    local extra=$1
    # shellcheck disable=SC2086 # the extra options are split on purpose
    /usr/bin/time -v -o "$work/time" "$root"/hlr render "$model" --plugin "$plugin" -q \
        --view 30,20 -o "$work/out.svg" $extra >/dev/null 2>"$work/err" || return 1
    sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time" |
        awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = 60 * s + $i; print s }'
}

# The peak resident memory so far, with the last timed command's.
note_peak() {
    local kb
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    [ "$kb" -gt "$peak" ] && peak=$kb
    return 0
}

if [ -n "$with" ]; then
    printf '%-10s %-28s %9s %9s %6s %9s %8s\n' plugin model median_s with_s ratio peak_MB lines
else
    printf '%-10s %-28s %9s %9s %8s\n' plugin model median_s peak_MB lines
fi
for plugin in ${plugins//,/ }; do
    for model in "${models[@]}"; do
        times=() others=() peak=0 lines=0 status=ok
        for ((i = 0; i < runs; i++)); do
            t=$(timed "") || { status=failed; break; }
            note_peak
            times+=("$t")
            if [ -n "$with" ]; then
                t=$(timed "$with") || { status=failed; break; }
                note_peak
                others+=("$t")
            fi
        done
        "$root"/hlr render "$model" --plugin "$plugin" -q --view 30,20 -o "$work/out.lines" >/dev/null 2>&1 &&
            lines=$(sed -n 's/^# lines //p' "$work/out.lines")
        name=$(basename "$model")
        if [ $status = failed ]; then
            printf '%-10s %-28s %9s   (%s)\n' "$plugin" "$name" failed "$(tail -1 "$work/err")"
            continue
        fi
        plain=$(printf '%s\n' "${times[@]}" | median)
        if [ -n "$with" ]; then
            other=$(printf '%s\n' "${others[@]}" | median)
            printf '%-10s %-28s %9.2f %9.2f %6.2f %9.0f %8d\n' "$plugin" "$name" "$plain" "$other" \
                "$(awk -v a="$other" -v b="$plain" 'BEGIN { print a / b }')" "$((peak / 1024))" "$lines"
        else
            printf '%-10s %-28s %9.2f %9.0f %8d\n' "$plugin" "$name" "$plain" "$((peak / 1024))" "$lines"
        fi
    done
done
