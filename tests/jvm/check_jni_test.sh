#!/usr/bin/env bash
# Each plug-in on the bundled example in a JVM that checks every JNI call (-Xcheck:jni). The one
# warning expected is the missing exception check after a host callback: the host's callbacks do
# not throw, so none is made. Any other warning or error of the checks fails the test, the
# local-reference capacity warning above all.
#
#     check_jni_test.sh JAVA CLI_JAR LIBRARY_DIR MODEL WORK_DIR PLUGIN...
set -euo pipefail
java=$1 jar=$2 libs=$3 model=$4 work=$5
shift 5
rm -rf "$work" && mkdir -p "$work"

expected='^WARNING in native method: JNI call made without checking exceptions when required to from Call(Void|Int)MethodV$'
# What -Xcheck:jni prints: warnings, fatal errors, and the Java stack it shows with a warning.
checks='^(WARNING|FATAL ERROR)|JNI|^[[:space:]]+at '
status=0
for plugin in "$@"; do
    out=$work/$plugin.out
    code=0
    "$java" -Xcheck:jni -Djava.awt.headless=true -Djava.library.path="$libs" -jar "$jar" \
        render "$model" -o "$work/$plugin.lines" --plugin "$plugin" >"$out" 2>&1 || code=$?
    if [ "$code" -ne 0 ]; then
        echo "$plugin: exit code $code"
        cat "$out"
        status=1
        continue
    fi
    grep -q "^hlr: $plugin: status 0, " "$out" || { echo "$plugin: no status 0"; cat "$out"; status=1; }
    [ -s "$work/$plugin.lines" ] || { echo "$plugin: no lines"; status=1; }
    # The expected warning and the stack lines that follow each one.
    others=$(awk -v expected="$expected" '
        $0 ~ expected { skipping = 1; next }
        skipping && /^[[:space:]]+at / { next }
        { skipping = 0; print }' "$out" | grep -E -- "$checks" || true)
    if [ -n "$others" ]; then
        echo "$plugin: unexpected JNI check output:"
        printf '%s\n' "$others" | head -n 40
        status=1
    fi
done
exit $status
