#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it from there alone: the Java example,
# compiled against the installed jar and run on the installed libraries, and the installed hlr
# command, with nothing of the build tree loaded.
#
#     install_test.sh BUILD_DIR SOURCE_DIR VERSION
#
# JVM_LD_PRELOAD, when set, is preloaded into the JVMs only (the sanitizer runtime).
set -euo pipefail
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
jvm=(env)
[ -z "${JVM_LD_PRELOAD:-}" ] || jvm=(env LD_PRELOAD="$JVM_LD_PRELOAD")

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
jars=$prefix/share/java
libs=$(dirname "$(find "$prefix" -name libOccludix.so)")
for f in bin/hlr "${libs#"$prefix"/}"/{libOccludix,libEdgewalk,libFlatproj,libCpuprobe}.so \
    share/java/hlr-host-"$version".jar share/java/hlr-cli-"$version".jar share/java/hlr-host-"$version"-javadoc.jar \
    share/java/hlr-host.jar share/java/hlr-cli.jar; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
for so in "$libs"/*.so; do
    ! readelf -d "$so" | grep -E 'R(UN)?PATH' | grep -qF "$build" || fail "$so looks into the build tree"
    ! ldd "$so" | grep -q 'not found' || fail "$so: $(ldd "$so" | grep 'not found')"
done
! grep -qF "$build" "$prefix/bin/hlr" || fail "the installed launcher names the build tree"
mkdir "$work/doc"
(cd "$work/doc" && jar xf "$jars/hlr-host-$version-javadoc.jar")
grep -q 'one scene at a time' "$work/doc/de/veltranomic/hlr/api/Plugin.html" || fail "the javadoc jar lacks the API's pages"

# The example as the README compiles and runs it, on a copy of the bundled model.
mkdir -p "$work/example" "$work/run"
cp "$source/examples/java/DrawModel.java" "$source/examples/bracket.obj" "$work/example/"
cd "$work/run"
javac -Xlint:all,-path -Werror -cp "$jars/hlr-host.jar" -d "$work/example" "$work/example/DrawModel.java"
"${jvm[@]}" LD_DEBUG=files java -Xlog:class+load=info -cp "$jars/hlr-host.jar:$work/example" -Djava.library.path="$libs" \
    DrawModel "$work/example/bracket.obj" "$work/run/example.svg" >"$work/run/stdout" 2>"$work/run/stderr" ||
    fail "the example: $(tail -n 3 "$work/run/stderr")"
grep -q '^<svg ' example.svg || fail "the example wrote no SVG"
grep -q ' lines -> ' stderr || fail "the example did not report its lines"
grep -q 'libOccludix.so' stderr || fail "the example's JVM did not load libOccludix.so"
! grep -hF "$build" stdout stderr || fail "the example loaded something from the build tree"

# The installed command draws the same, and runs from its jar alone.
"${jvm[@]}" "$prefix/bin/hlr" render "$work/example/bracket.obj" -o command.svg 2>"$work/run/err" || fail "hlr: $(tail -n 3 err)"
cmp -s example.svg command.svg || fail "the example's drawing differs from hlr render's"
java -jar "$jars/hlr-cli.jar" help | grep -q '^usage: hlr render' || fail "hlr-cli.jar does not run on its own"
"${jvm[@]}" "$prefix/bin/hlr" info | grep -q '^vendor:' || fail "hlr info"

# Failures are one line each.
status=0
"${jvm[@]}" java -cp "$jars/hlr-host.jar:$work/example" -Djava.library.path="$libs" DrawModel none.obj x.svg 2>err || status=$?
[ "$status" -eq 1 ] && [ "$(cat err)" = "DrawModel: none.obj: no such file" ] || fail "a missing model: $(cat err)"
status=0
java -cp "$jars/hlr-host.jar:$work/example" -Djava.library.path="$work" DrawModel "$work/example/bracket.obj" x.svg \
    2>err || status=$?
[ "$status" -eq 1 ] && [ "$(cat err)" = "DrawModel: the plug-in library libOccludix.so is not in java.library.path ($work)" ] ||
    fail "no plug-in library: $(cat err)"
[ ! -e x.svg ] || fail "a failed run wrote a drawing"
echo "installed example ok"
