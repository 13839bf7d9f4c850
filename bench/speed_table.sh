#!/usr/bin/env bash
# Measures two builds side by side with the peer (OpenCASCADE's polyhedral hidden-line algorithm,
# bench/peer), whole processes as a user runs them, in one interleaved loop: every run goes
# through all cases, each case's builds one after the other. Not a test; the machine may be
# shared, so read the medians and the ratios between the columns.
#
#     bench/speed_table.sh BEFORE_BUILD AFTER_BUILD [--runs N] [--ladder-runs N] [--big-runs N]
#                          [--peer PROGRAM|none] [--peer-limit SECONDS] [--max-triangles N]
#
# The builds are HLR_BUILD_DIR values; each runs through its own tree's hlr script. The cases:
# - the Stanford bunny, `hlr render MODEL --plugin P --view 30,20 -o out.svg` for each plug-in,
#   and the peer on the same view (median of --runs, default 5);
# - a model of one triangle, the floor (JVM, host, library loading): time and peak memory;
# - the ladder (bench/ladder_export: icospheres, grids of boxes, the mixed scene; about 1k to 1M
#   triangles) for each plug-in, occludix also with --smoothing-angle 0, and the peer on the
#   icospheres and the grids: the growth of the time per doubling of the triangles, and the peak
#   resident memory per triangle at the top rung. Rungs up to 100k triangles take the median of
#   --ladder-runs (default 3), the larger ones of --big-runs (default 1): about 20 minutes in all.
# Without the bunny (../shared/models or HLR_MODELS) its rows stay empty and the rest is measured.
# Peak resident memory comes from /usr/bin/time -f %M (the whole process). The peer skips the
# rest of a family once a rung took longer than --peer-limit seconds (default 10). The tables
# go to standard output in markdown, the raw measurements to the file named by
# HLR_TABLE_RAW (default: not kept).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || {
    sed -n '7,8p' "$0" | sed 's/^# *//' >&2
    exit 2
}
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
shift 2
runs=5 ladder_runs=3 big_runs=1 peer_limit=10 max_triangles=2000000
peer=$root/build/bin/occt_hlr
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --ladder-runs) ladder_runs=$2; shift 2 ;;
    --big-runs) big_runs=$2; shift 2 ;;
    --peer) peer=$2; shift 2 ;;
    --peer-limit) peer_limit=$2; shift 2 ;;
    --max-triangles) max_triangles=$2; shift 2 ;;
    *) echo "speed_table.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
for n in "$runs" "$ladder_runs" "$big_runs" "$peer_limit" "$max_triangles"; do
    [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "speed_table.sh: '$n' is not a whole number above 0" >&2; exit 2; }
done
models=${HLR_MODELS:-$root/../shared/models}
bunny=$models/stanford-bunny.obj
started=$SECONDS

# The tree a build was made from: its hlr script goes with it.
tree_of() { sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt"; }
before_tree=$(tree_of "$before")
after_tree=$(tree_of "$after")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$root/build" -j2 --target ladder_export >/dev/null
if [ "$peer" != none ] && [ "$peer" = "$root/build/bin/occt_hlr" ]; then
    cmake --build "$root/build" -j2 --target occt_hlr >/dev/null 2>&1 || true
fi
[ "$peer" = none ] || [ -x "$peer" ] || {
    echo "speed_table.sh: no peer program $peer (build the occt_hlr target, or say --peer none)" >&2
    peer=none
}
mapfile -t ladder < <("$root"/build/bin/ladder_export "$work/ladder" "$max_triangles")
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' >"$work/triangle.obj"
raw=$work/raw
: >"$raw"

# The cases, one a line: name, triangles, model, number of runs, sides ("hlr" for both builds,
# or "peer"), then the extra options.
cases=$work/cases
{
    if [ -f "$bunny" ]; then
        n=$(grep -c '^f ' "$bunny")
        for p in occludix edgewalk flatproj; do
            echo "bunny/$p $n $bunny $runs hlr --plugin $p"
        done
        echo "bunny/peer $n $bunny $runs peer"
    else
        echo "speed_table.sh: the bunny's rows stay empty: there is no model $bunny (HLR_MODELS" \
            "names the folder of the shared test meshes)" >&2
    fi
    for p in occludix edgewalk flatproj; do
        echo "triangle/$p 1 $work/triangle.obj $runs hlr --plugin $p"
    done
    echo "triangle/peer 1 $work/triangle.obj $runs peer"
    for m in "${ladder[@]}"; do
        s=$(basename "$m" .obj) family=${s%-*} t=${s##*-}
        r=$ladder_runs
        [ "$t" -gt 100000 ] && r=$big_runs
        for p in occludix edgewalk flatproj; do
            echo "ladder/$p/$family/$t $t $m $r hlr --plugin $p"
        done
        echo "ladder/occludix-angle0/$family/$t $t $m $r hlr --plugin occludix --smoothing-angle 0"
        case $family in icosphere | boxes) echo "ladder/peer/$family/$t $t $m $r peer" ;; esac
    done
} >"$cases"

# Runs one command, appending "case side seconds peak_kb" (or "failed") to the raw file.
measure() {
    local name=$1 side=$2
    shift 2
    local t0=$EPOCHREALTIME status=0
    /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>"$work/err" || status=$?
    local t1=$EPOCHREALTIME
    if [ $status -ne 0 ]; then
        echo "$name $side failed" >>"$raw"
        echo "speed_table.sh: $name ($side) failed: $(tail -1 "$work/err")" >&2
        return 1
    fi
    echo "$name $side $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }') $(tail -1 "$work/peak")" >>"$raw"
}

declare -A peer_skip=()
max_runs=$(awk '$4 > m { m = $4 } END { print m }' "$cases")
echo "speed_table.sh: $(wc -l <"$cases") cases, up to $max_runs runs each" >&2
for ((run = 1; run <= max_runs; run++)); do
    while read -r name _ model n sides options; do
        [ "$run" -le "$n" ] || continue
        if [ "$sides" = hlr ]; then
            # shellcheck disable=SC2086 # the options are split on purpose
            measure "$name" before env HLR_BUILD_DIR="$before" "$before_tree"/hlr render "$model" -q \
                --view 30,20 -o "$work/out.svg" $options || true
            # shellcheck disable=SC2086
            measure "$name" after env HLR_BUILD_DIR="$after" "$after_tree"/hlr render "$model" -q \
                --view 30,20 -o "$work/out.svg" $options || true
        elif [ "$peer" != none ]; then
            family=${name#ladder/peer/} family=${family%/*}
            [ -z "${peer_skip[$family]:-}" ] || continue
            measure "$name" peer timeout $((peer_limit * 6)) "$peer" "$model" --view 30,20 || true
            last=$(tail -1 "$raw" | awk '{ print ($3 == "failed") ? 1e9 : $3 }')
            if [[ $name == ladder/* ]] && awk -v t="$last" -v l="$peer_limit" 'BEGIN { exit !(t > l) }'; then
                peer_skip[$family]=1
            fi
        fi
    done <"$cases"
done
[ -z "${HLR_TABLE_RAW:-}" ] || cp "$raw" "$HLR_TABLE_RAW"

# The tables, from the cases and the raw measurements.
awk -v runs="$runs" -v lruns="$ladder_runs" -v bruns="$big_runs" -v limit="$peer_limit" \
    -v took=$((SECONDS - started)) '
function median(key,    n, i, j, v, t) {
    n = count[key]
    if (n == 0) return ""
    for (i = 1; i <= n; i++) v[i] = sample[key, i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function seconds(key,    m) { m = median(key); return m == "" ? (key in failed ? "failed" : "–") : sprintf("%.3f s", m) }
function withPeak(key,    m) { m = median(key); return m == "" ? seconds(key) : sprintf("%.3f s, %.0f MB", m, peak[key] / 1024) }
function ratio(a, b,    x, y) { x = median(a); y = median(b); return (x == "" || y == "") ? "–" : sprintf("%.2f", x / y) }
# The growth of the time per doubling of the triangles from one rung to the next.
function growth(key1, n1, key2, n2,    a, b) {
    a = median(key1); b = median(key2)
    if (a == "" || b == "" || a <= 0) return ""
    return exp(log(b / a) * log(2) / log(n2 / n1))
}
FNR == NR {
    name[++cases] = $1; tri[$1] = $2
    if ($1 ~ /^ladder\//) {
        split($1, part, "/"); variant = part[2]; family = part[3]
        if (!((variant, family) in rungs)) { order[++groups] = variant SUBSEP family; rungs[variant, family] = 0 }
        rung[variant, family, ++rungs[variant, family]] = $2
    }
    next
}
$3 == "failed" { failed[$1 "|" $2] = 1; next }
{
    key = $1 "|" $2; count[key]++; sample[key, count[key]] = $3
    if ($4 > peak[key]) peak[key] = $4
}
END {
    print "| case | before | after | after/before | peer |"
    print "|---|---|---|---|---|"
    n = tri["bunny/occludix"]
    for (i = 1; i <= 3; i++) {
        p = (i == 1) ? "occludix" : (i == 2) ? "edgewalk" : "flatproj"
        k = "bunny/" p
        label = (i == 1) ? "Stanford bunny (" (n == "" ? "model missing" : n " triangles") "), `--plugin occludix`, `.svg`" : "bunny, `" p "`"
        printf "| %s | %s | %s | %s | %s |\n", label, seconds(k "|before"), seconds(k "|after"),
            ratio(k "|after", k "|before"), (i == 1) ? seconds("bunny/peer|peer") : "–"
    }
    for (i = 1; i <= 3; i++) {
        p = (i == 1) ? "occludix" : (i == 2) ? "edgewalk" : "flatproj"
        k = "triangle/" p
        printf "| 1-triangle model, `%s` | %s | %s | %s | %s |\n", p, withPeak(k "|before"), withPeak(k "|after"),
            ratio(k "|after", k "|before"), (i == 1) ? withPeak("triangle/peer|peer") : "–"
    }
    # The largest growth per doubling and memory per triangle over every plug-in and family.
    for (side = 1; side <= 3; side++) {
        s = (side == 1) ? "before" : (side == 2) ? "after" : "peer"
        worst[s] = ""; mem[s] = ""
        for (g = 1; g <= groups; g++) {
            split(order[g], vf, SUBSEP); v = vf[1]; f = vf[2]
            if ((s == "peer") != (v == "peer")) continue
            for (r = 2; r <= rungs[v, f]; r++) {
                x = growth("ladder/" v "/" f "/" rung[v, f, r - 1] "|" s, rung[v, f, r - 1], "ladder/" v "/" f "/" rung[v, f, r] "|" s, rung[v, f, r])
                if (x != "" && (worst[s] == "" || x > worst[s])) { worst[s] = x; worstAt[s] = v ", " f ", " rung[v, f, r - 1] " → " rung[v, f, r] }
            }
            top = rung[v, f, rungs[v, f]]; k = "ladder/" v "/" f "/" top "|" s
            if (count[k] > 0 && (mem[s] == "" || peak[k] / top > mem[s])) { mem[s] = peak[k] / top; memAt[s] = v ", " f ", " top }
        }
    }
    printf "| growth per doubling, largest step | %s | %s | | %s |\n",
        worst["before"] == "" ? "–" : sprintf("%.2f (%s)", worst["before"], worstAt["before"]),
        worst["after"] == "" ? "–" : sprintf("%.2f (%s)", worst["after"], worstAt["after"]),
        worst["peer"] == "" ? "–" : sprintf("%.2f (%s)", worst["peer"], worstAt["peer"])
    printf "| peak resident memory at the top rung, largest | %s | %s | | %s |\n",
        mem["before"] == "" ? "–" : sprintf("%.2f KB per triangle (%s)", mem["before"], memAt["before"]),
        mem["after"] == "" ? "–" : sprintf("%.2f KB per triangle (%s)", mem["after"], memAt["after"]),
        mem["peer"] == "" ? "–" : sprintf("%.2f KB per triangle (%s)", mem["peer"], memAt["peer"])

    print ""
    print "Growth of the time per doubling of the triangles, from each rung to the next (the ratio of the medians, to the power 1 / log2 of the ratio of the sizes); the times are the medians of each rung."
    print ""
    for (g = 1; g <= groups; g++) {
        split(order[g], vf, SUBSEP); v = vf[1]; f = vf[2]
        if (g == 1 || f != lastFamily) {
            print ""
            head = "| plug-in | build |"; rule = "|---|---|"
            for (r = 1; r <= rungs[v, f]; r++) { head = head " " f " " rung[v, f, r] " |"; rule = rule "---|" }
            print head; print rule
        }
        lastFamily = f
        for (side = 1; side <= 2; side++) {
            s = (v == "peer") ? ((side == 1) ? "peer" : "") : (side == 1) ? "before" : "after"
            if (s == "") continue
            line = "| " v " | " s " |"
            for (r = 1; r <= rungs[v, f]; r++) {
                k = "ladder/" v "/" f "/" rung[v, f, r] "|" s
                cell = seconds(k)
                if (r > 1) {
                    x = growth("ladder/" v "/" f "/" rung[v, f, r - 1] "|" s, rung[v, f, r - 1], k, rung[v, f, r])
                    if (x != "") cell = cell sprintf(" (×%.2f)", x)
                }
                line = line " " cell " |"
            }
            print line
        }
    }
    print ""
    print "Peak resident memory of the whole process at the top rung, KB per triangle (the peer: at its largest rung):"
    print ""
    print "| plug-in | family | triangles | before | after | peer |"
    print "|---|---|---|---|---|---|"
    for (g = 1; g <= groups; g++) {
        split(order[g], vf, SUBSEP); v = vf[1]; f = vf[2]
        # The peer may have stopped below the top rung: it shows its largest.
        r = rungs[v, f]
        while (v == "peer" && r > 1 && !count["ladder/" v "/" f "/" rung[v, f, r] "|peer"]) r--
        top = rung[v, f, r]; k = "ladder/" v "/" f "/" top
        printf "| %s | %s | %d | %s | %s | %s |\n", v, f, top,
            count[k "|before"] ? sprintf("%.2f", peak[k "|before"] / top) : "–",
            count[k "|after"] ? sprintf("%.2f", peak[k "|after"] / top) : "–",
            count[k "|peer"] ? sprintf("%.2f", peak[k "|peer"] / top) : "–"
    }
    print ""
    printf "Medians of %d runs for the bunny and the 1-triangle model, of %d runs for the ladder up to 100k triangles and of %d above; ", runs, lruns, bruns
    printf "the peer stops a family after a rung over %d s. The table took %d s.\n", limit, took
}' "$cases" "$raw"
