#!/usr/bin/env bash
# The hlr launcher on a built tree: renders the bundled example, answers info, and fails clearly.
set -euo pipefail
hlr=$1
work=$2
root=$(dirname "$hlr")
rm -rf "$work" && mkdir -p "$work"

"$hlr" render "$root/examples/bracket.obj" -o "$work/drawing.svg" 2>"$work/err"
grep -q '^<svg ' "$work/drawing.svg"
# Off a terminal: no bar, no plug-in report, only the summary.
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^hlr: [a-z]*: status 0, " "$work/err" || { cat "$work/err"; exit 1; }
"$hlr" render "$root/examples/bracket.obj" -o "$work/drawing.svg" --plugin occludix --verbose 2>"$work/err"
grep -q '^Building of [0-9]* visibility calc. polygons' "$work/err"
grep -q '^Transforming vertices...$' "$work/err"
[ "$(tail -n 1 "$work/err" | cut -c1-24)" = "hlr: occludix: status 0," ]
! grep -q $'\r' "$work/err"
# A PDF needs PDFBox and its logging on the launcher's class path, and says nothing more.
"$hlr" render "$root/examples/bracket.obj" -o "$work/drawing.pdf" --hidden -q 2>"$work/err"
[ "$(head -c 5 "$work/drawing.pdf")" = "%PDF-" ] && [ ! -s "$work/err" ] || { cat "$work/err"; exit 1; }

# File names under the plain C locale: UTF-8 names and names that are not UTF-8 at all (Latin-1),
# for models and drawings, and in messages byte for byte.
latin=$(printf 'lat\xe9')
cp "$root/examples/bracket.obj" "$work/café.obj"
cp "$root/examples/bracket.obj" "$work/$latin.obj"
for pair in "café.obj:out_é.svg" "$latin.obj:out_$latin.svg" "café.obj:$latin.lines"; do
    LC_ALL=C "$hlr" render "$work/${pair%%:*}" -o "$work/${pair#*:}" --plugin flatproj 2>"$work/err" ||
        { echo "${pair}:"; cat "$work/err"; exit 1; }
    [ -s "$work/${pair#*:}" ] || { echo "no ${pair#*:}"; ls "$work"; exit 1; }
    grep -qF -- "-> $work/${pair#*:}" "$work/err"
done
status=0
LC_ALL=C "$hlr" render "$work/none_$latin.obj" -o "$work/x.svg" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "hlr: $work/none_$latin.obj: no such file" ] || { cat "$work/err"; exit 1; }

"$hlr" info >"$work/info"
grep -q '^vendor:' "$work/info"

# The JVM gets the allocator setting, and a caller's own settings after it, so that they win.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$GLIBC_TUNABLES"\n' >"$work/bin/java"
chmod +x "$work/bin/java"
[ "$(PATH="$work/bin:$PATH" "$hlr" info)" = glibc.malloc.tcache_count=1000 ]
[ "$(GLIBC_TUNABLES=glibc.malloc.tcache_count=7:glibc.malloc.mmap_max=0 PATH="$work/bin:$PATH" "$hlr" info)" = \
    glibc.malloc.tcache_count=1000:glibc.malloc.tcache_count=7:glibc.malloc.mmap_max=0 ]

# The build's class archive: the command's classes come from it, and a drawing made without it,
# or with an archive that no longer fits the jars, is the same file with the same messages.
build=$HLR_BUILD_DIR
[ -f "$build/share/java/hlr-cli.jsa" ] || { echo "the build made no class archive"; exit 1; }
JAVA_TOOL_OPTIONS=-Xlog:class+load:file="$work/classes" "$hlr" render "$root/examples/bracket.obj" \
    -o "$work/archived.svg" -q 2>/dev/null
grep -q 'de.veltranomic.hlr.cli.Hlr source: shared objects file' "$work/classes" ||
    { echo "the command's classes do not come from the class archive"; exit 1; }
"$hlr" render "$root/examples/bracket.obj" -o "$work/archived.svg" --hidden 2>"$work/archived.err"
mkdir -p "$work/unarchived/share/java"
ln -s "$build/lib" "$build/locale" "$build/CMakeCache.txt" "$work/unarchived/"
for archive in none stale broken; do
    rm -f "$work/unarchived/share/java/"*
    cp -P "$build/share/java/"*.jar "$work/unarchived/share/java/"
    case $archive in
    stale) cp "$build/share/java/hlr-cli.jsa" "$work/unarchived/share/java/" ;;
    broken) echo broken >"$work/unarchived/share/java/hlr-cli.jsa" ;;
    esac
    HLR_BUILD_DIR=$work/unarchived "$hlr" render "$root/examples/bracket.obj" -o "$work/$archive.svg" --hidden \
        2>"$work/$archive.err" || { echo "archive $archive:"; cat "$work/$archive.err"; exit 1; }
    cmp "$work/archived.svg" "$work/$archive.svg"
    diff <(sed 's/, [0-9.]* s ->.*//' "$work/archived.err") <(sed 's/, [0-9.]* s ->.*//' "$work/$archive.err")
done
# A Debian jar that the build found and that is gone since: the launcher names its package.
sed "s|^[^ ]*/vecmath.jar |$work/gone/vecmath.jar |" "$build/share/java/hlr-cli.jars" >"$work/unarchived/share/java/hlr-cli.jars"
status=0
HLR_BUILD_DIR=$work/unarchived "$hlr" info >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "hlr: $work/gone/vecmath.jar, which the build found, is missing:\
 install the Debian package libvecmath-java" ] || { echo "missing jar gave exit $status"; cat "$work/err"; exit 1; }

status=0
"$hlr" render "$work/none.obj" -o "$work/x.svg" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q 'no such file' "$work/err"

# Ctrl-C during a run: a grid of boxes keeps the plug-in busy for a while after its first phase.
grid() {
    awk -v n="$1" 'BEGIN {
    split("1 3 4 1 4 2 5 6 8 5 8 7 1 2 6 1 6 5 3 7 8 3 8 4 1 5 7 1 7 3 2 4 8 2 8 6", f, " ");
    v = 0;
    for (i = 0; i < n; i++) for (j = 0; j < n; j++) {
        for (k = 0; k < 8; k++) printf "v %d %d %d\n", 3 * i + (k % 2) * 2, 3 * j + int(k / 2) % 2 * 2, int(k / 4) * 2;
        for (t = 1; t <= 36; t += 3) printf "f %d %d %d\n", v + f[t], v + f[t + 1], v + f[t + 2];
        v += 8;
    }
}'
}
grid 120 >"$work/grid.obj"
set -m
"$hlr" render "$work/grid.obj" -o "$work/grid.svg" --plugin flatproj --verbose 2>"$work/err" &
pid=$!
for _ in $(seq 600); do
    grep -q 'Getting vertices' "$work/err" && break
    sleep 0.05
done
kill -INT "$pid"
status=0
wait "$pid" || status=$?
set +m
[ "$status" -eq 130 ] || { echo "Ctrl-C gave exit $status"; cat "$work/err"; exit 1; }
grep -q 'hlr: interrupted; the flatproj run was cancelled' "$work/err"
[ ! -e "$work/grid.svg" ]

# Ctrl-C while the drawing is written: the earlier file stays, the temporary file goes. The
# signal must come after the run and before the rename, so a late one is tried again.
grid 200 >"$work/big.obj"
for attempt in 1 2 3; do
    echo earlier >"$work/big.lines"
    set -m
    "$hlr" render "$work/big.obj" -o "$work/big.lines" --plugin flatproj 2>"$work/err" &
    pid=$!
    for _ in $(seq 3000); do
        compgen -G "$work/.big.lines.*.tmp" >/dev/null && break
        sleep 0.01
    done
    kill -INT "$pid"
    status=0
    wait "$pid" || status=$?
    set +m
    [ "$status" -eq 0 ] || break
done
[ "$status" -eq 130 ] || { echo "Ctrl-C while writing gave exit $status"; cat "$work/err"; exit 1; }
[ "$(tail -n 1 "$work/err")" = "hlr: interrupted; nothing was written to $work/big.lines" ] || { cat "$work/err"; exit 1; }
[ "$(cat "$work/big.lines")" = earlier ]
! compgen -G "$work/.big.lines.*" >/dev/null || { echo "temporary file left"; ls -a "$work"; exit 1; }
echo "launcher ok"
