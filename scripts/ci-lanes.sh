#!/usr/bin/env bash
# CI's lanes after scripts/test.sh, which has built and tested build/ with GCC:
#   clang     every test, built with clang
#   tsan      the cancellation and active-run tests under ThreadSanitizer
#   fuzz      every fuzz target for a few seconds (scripts/fuzz.sh)
#   drawings  the snapshot set drawn by every plug-in of the GCC and of the clang build: the
#             .lines files must be identical, byte for byte
# Arguments are further CMake options for the clang and ThreadSanitizer builds (CI gives
# -DHLR_WERROR=ON). Each lane prints its time; the first that fails ends the script.
#
#     scripts/ci-lanes.sh [-DOPTION=VALUE ...]
set -euo pipefail
cd "$(dirname "$0")/.."

# The machines have few real cores whatever nproc says; more jobs only cost memory.
jobs=$(($(nproc) < 4 ? $(nproc) : 4))
fuzz_seconds=10
# Tests that start or cancel runs from several threads. The JVM tests stay out: a JVM cannot load
# a library built with the thread sanitizer.
tsan_tests='[Cc]ancel|[Aa]ctive'
out="build-lanes"

scripts/install-deps.sh clang

configure_and_build() { # build directory, then CMake options
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j"$jobs"
}

clang_lane() {
    configure_and_build build-clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "$@"
    ctest --test-dir build-clang --output-on-failure --no-tests=error -j"$jobs"
}

tsan_lane() {
    configure_and_build build-tsan -DHLR_TSAN=ON "$@"
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
        ctest --test-dir build-tsan -R "$tsan_tests" -E '^jvm[.]' --output-on-failure --no-tests=error -j"$jobs"
}

fuzz_lane() {
    scripts/fuzz.sh "$fuzz_seconds"
}

# The snapshot script draws the shared test meshes by name. Without them only what this tree holds
# is compared: the example models and the benchmark ladder's scenes of up to 30k triangles.
models=${HLR_MODELS:-../shared/models}
snapshot_models=(cow beetle spot teapot suzanne)

compare_tree_scenes() { # plug-in
    local plugin=$1 dir=$out/drawings scenes=(examples/*.obj) build scene name status=0
    if [ ! -d "$dir/ladder" ]; then
        build/bin/ladder_export "$dir/ladder" >/dev/null
    fi
    for scene in "$dir"/ladder/*.obj; do
        name=$(basename "$scene" .obj)
        [ "${name##*-}" -le 30000 ] && scenes+=("$scene")
    done
    for build in build build-clang; do
        mkdir -p "$dir/$build-$plugin"
        for scene in "${scenes[@]}"; do
            HLR_BUILD_DIR=$build ./hlr render "$scene" --plugin "$plugin" -q \
                -o "$dir/$build-$plugin/$(basename "$scene" .obj).lines"
        done
    done
    for scene in "${scenes[@]}"; do
        name=$(basename "$scene" .obj).lines
        if cmp -s "$dir/build-$plugin/$name" "$dir/build-clang-$plugin/$name"; then
            echo "same      $name"
        else
            echo "DIFFERENT $name"
            status=1
        fi
    done
    return $status
}

drawings_lane() {
    local missing=() plugin m status=0
    for m in "${snapshot_models[@]}"; do
        [ -f "$models/$m.obj" ] || missing+=("$m.obj")
    done
    [ ${#missing[@]} -eq 0 ] ||
        echo "skipped: the snapshot set, as $models lacks ${missing[*]}; comparing the example models" \
            "and the ladder's scenes of up to 30k triangles instead"
    rm -rf "$out/drawings"
    for plugin in occludix edgewalk flatproj; do
        echo "-- $plugin"
        if [ ${#missing[@]} -eq 0 ]; then
            HLR_MODELS=$models HLR_BUILD_DIR=build \
                bench/drawing_snapshots.sh "$out/drawings/gcc-$plugin" "" --plugin "$plugin"
            HLR_MODELS=$models HLR_BUILD_DIR=build-clang \
                bench/drawing_snapshots.sh "$out/drawings/clang-$plugin" "$out/drawings/gcc-$plugin" \
                --plugin "$plugin" || status=1
        else
            compare_tree_scenes "$plugin" || status=1
        fi
    done
    return $status
}

summary=()
lane() { # name, then the command
    local name=$1 start=$SECONDS
    shift
    echo "== lane $name"
    "$@"
    summary+=("$name $((SECONDS - start)) s")
    echo "== lane $name passed in $((SECONDS - start)) s"
}

lane clang clang_lane "$@"
lane tsan tsan_lane "$@"
lane fuzz fuzz_lane
lane drawings drawings_lane
echo "All lanes passed: ${summary[*]}."
